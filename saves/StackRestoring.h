#pragma once

#include "content/model/Source.h"

#include <memory>
#include <string>

namespace kestal {

class ElementStackSpecification;
class IElementStack;
class ITokenContainer;

// Makes a saved card again in a container, as it was when saved: its
// mutations, illuminations, lifetime (a saved 0 keeps the element's full
// lifetime), consumption mark and last table position. The card is made,
// not accepted: the caller decides which manager or slot takes it.
std::shared_ptr<IElementStack> RestoreExistingStack(ITokenContainer& container,
                                                    const ElementStackSpecification& specification,
                                                    const std::string& locatorId,
                                                    std::shared_ptr<Source> stackSource = Source::Existing());

} // namespace kestal
