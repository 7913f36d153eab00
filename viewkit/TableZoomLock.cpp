/*
 * Keeps the holders' names in one static set, and the lock is held while that set is not empty.
 * Holding twice under one name stores it once, so a single Release frees it; releasing an unknown
 * name does nothing.
 */
#include "viewkit/TableZoomLock.h"

#include <set>
#include <string>

namespace kestal {

namespace {

std::set<std::string, std::less<>>& Holders() {
    static std::set<std::string, std::less<>> holders;
    return holders;
}

} // namespace

void TableZoomLock::Hold(std::string_view holder) {
    Holders().emplace(holder);
}

void TableZoomLock::Release(std::string_view holder) {
    if (const auto found = Holders().find(holder); found != Holders().end()) {
        Holders().erase(found);
    }
}

bool TableZoomLock::IsHeld() {
    return !Holders().empty();
}

bool TableZoomLock::IsHeldBy(std::string_view holder) {
    return Holders().contains(holder);
}

void TableZoomLock::ResetForTests() {
    Holders().clear();
}

} // namespace kestal
