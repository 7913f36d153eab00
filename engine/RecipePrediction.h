#pragma once

#include "content/model/EndingFlavour.h"

#include <string>

namespace kestal {

// What a situation's window shows of the recipe it expects to run.
class RecipePrediction {
public:
    std::string Title;
    std::string Id; // never filled by the rules
    std::string DescriptiveText;
    std::string BurnImage;
    EndingFlavour SignalEndingFlavour = EndingFlavour::None;
};

} // namespace kestal
