#pragma once
// The base of every object that raises events, and the event type itself: a
// handler takes the sender and returns nothing.

#include <functional>

namespace rasterlot {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Binds a method of `object` as an event handler:
//   button->OnClick = Method(form, &TFormRasterlot::ButtonCMPxClick);
template <class Object> TNotifyEvent Method(Object* object, void (Object::*handler)(TObject*)) {
    return [object, handler](TObject* sender) { (object->*handler)(sender); };
}

} // namespace rasterlot
