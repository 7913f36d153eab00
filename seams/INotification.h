/*
 * Lets views read and change a note without knowing its concrete class. Title and description are
 * plain strings, while the id, type id and type note may each be absent.
 */
#pragma once

#include <optional>
#include <string>

namespace kestal {

// A text note passed from the rules to the views.
class INotification {
public:
    virtual ~INotification() = default;

    virtual const std::string& Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    virtual const std::string& Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
    // Absent differs from an empty string, so test the optional before reading it.
    virtual const std::optional<std::string>& Id() const = 0;
    virtual void SetId(std::optional<std::string> id) = 0;
    virtual const std::optional<std::string>& TypeId() const = 0;
    virtual void SetTypeId(std::optional<std::string> typeId) = 0;
    virtual const std::optional<std::string>& TypeNote() const = 0;
    virtual void SetTypeNote(std::optional<std::string> typeNote) = 0;
};

} // namespace kestal
