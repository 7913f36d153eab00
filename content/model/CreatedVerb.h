#pragma once

#include "content/model/AbstractVerb.h"

namespace kestal {

// A verb made for a recipe whose verb the content does not define; never stored.
class CreatedVerb : public AbstractVerb {
public:
    CreatedVerb(std::string id, std::string label, std::string description)
        : AbstractVerb(std::move(id), std::move(label), std::move(description), false) {}

    bool Transient() const override { return true; }
};

} // namespace kestal
