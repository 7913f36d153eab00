#pragma once

#include "content/model/AbstractVerb.h"

namespace kestal {

// A verb defined by the content.
class BasicVerb : public AbstractVerb {
public:
    BasicVerb(std::string id, std::string label, std::string description, bool atStart)
        : AbstractVerb(std::move(id), std::move(label), std::move(description), atStart) {}

    bool Transient() const override { return false; }
};

} // namespace kestal
