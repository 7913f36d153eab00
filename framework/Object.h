#pragma once

#include <memory>

namespace kestal::fw {

// The common base of scene objects and components: what a weak reference
// (Ref) needs to tell whether its target still exists.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once the destroy pass has run over this object; from then on
    // every Ref to it reads empty.
    bool IsGone() const { return _gone; }

protected:
    void MarkGone() { _gone = true; }

private:
    bool _gone = false;
};

} // namespace kestal::fw
