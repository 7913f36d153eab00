/*
 * Lets an import test choose its fixture folder, resets the static services after each test, and
 * turns messages and recipes into plain string lists that matchers can compare. A test has to call
 * UseFixture before it imports.
 */
#pragma once

#include "content/compendium/Compendium.h"
#include "content/compendium/ContentImportMessage.h"
#include "framework/Assets.h"
#include "tests/support/StaticServices.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {

// Points the resources at one fixture set under tests/content/import/fixtures.
class ImportFixture : public testing::Test {
protected:
    void UseFixture(const std::string& name) {
        fw::Assets::SetRoot(std::string(KESTAL_SOURCE_DIR) + "/tests/content/import/fixtures/" + name);
    }
    void TearDown() override { test::ResetStaticServices(); }

    // Keeps the order of the messages and takes only those whose level equals the given one, not
    // those above it.
    static std::vector<std::string> Texts(const std::vector<ContentImportMessage>& messages, int level) {
        std::vector<std::string> texts;
        for (const auto& message : messages)
            if (message.MessageLevel == level)
                texts.push_back(message.Description);
        return texts;
    }

    static std::vector<std::string> RecipeIds(const Compendium& compendium) {
        std::vector<std::string> ids;
        for (const auto& recipe : compendium.GetAllRecipesAsList())
            ids.push_back(recipe->Id);
        return ids;
    }
};

} // namespace kestal
