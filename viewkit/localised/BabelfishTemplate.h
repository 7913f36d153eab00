#pragma once

#include "viewkit/localised/Babelfish.h"

#include <optional>
#include <string>

namespace kestal {

// A localised text built from a template whose placeholders ("{UI_SLOT}")
// are string-table ids, filled in the current culture at each refresh.
class BabelfishTemplate : public Babelfish {
public:
    const std::optional<std::string>& GetTemplate() const { return _template; }
    // Stores the template and fills the text from it at once.
    void SetTemplate(std::string newTemplate);

    void OnLanguageChanged() override;

private:
    void UpdateTextFromTemplate();

    std::optional<std::string> _template;
};

} // namespace kestal
