#pragma once

#include "content/model/VersionNumber.h"
#include "content/services/ServiceName.h"

namespace kestal {

// The running build's version, registered for the saves.
class MetaInfo {
public:
    explicit MetaInfo(kestal::VersionNumber versionNumber) : _versionNumber(std::move(versionNumber)) {}

    const kestal::VersionNumber& VersionNumber() const { return _versionNumber; }

private:
    kestal::VersionNumber _versionNumber;
};

KESTAL_SERVICE_NAME(MetaInfo)

} // namespace kestal
