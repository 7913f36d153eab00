/*
 * Stores a note's texts in members and hands them out by reference. A getter's result therefore
 * shows later changes and must not be used after the notification is gone.
 */
#pragma once

#include "seams/INotification.h"

namespace kestal {

// Title and description; id, type id and type note start absent.
class Notification : public INotification {
public:
    // Both strings are taken by value and moved into place, so a temporary is not copied and a
    // caller's named string stays unchanged.
    Notification(std::string title, std::string description)
        : _title(std::move(title)), _description(std::move(description)) {}

    const std::string& Title() const override { return _title; }
    void SetTitle(std::string title) override { _title = std::move(title); }
    const std::string& Description() const override { return _description; }
    void SetDescription(std::string description) override { _description = std::move(description); }
    const std::optional<std::string>& Id() const override { return _id; }
    // Passing an empty optional makes the id absent again; the type id and type note work alike.
    void SetId(std::optional<std::string> id) override { _id = std::move(id); }
    const std::optional<std::string>& TypeId() const override { return _typeId; }
    void SetTypeId(std::optional<std::string> typeId) override { _typeId = std::move(typeId); }
    const std::optional<std::string>& TypeNote() const override { return _typeNote; }
    void SetTypeNote(std::optional<std::string> typeNote) override { _typeNote = std::move(typeNote); }

private:
    std::string _title;
    std::string _description;
    std::optional<std::string> _id;
    std::optional<std::string> _typeId;
    std::optional<std::string> _typeNote;
};

} // namespace kestal
