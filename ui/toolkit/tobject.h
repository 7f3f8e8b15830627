#pragma once
// The base of every object that raises events, and the event type itself: a
// handler takes the sender and returns nothing.

#include <QList>
#include <QUrl>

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
// Files (as URLs) dropped from a file manager, in the order the drag listed them.
using TDropFilesEvent = std::function<void(TObject* sender, const QList<QUrl>& urls)>;

// Binds a method of `object` as an event handler:
//   button->OnClick = Method(form, &TFormRasterlot::ButtonCMPxClick);
template <class Object> TNotifyEvent Method(Object* object, void (Object::*handler)(TObject*)) {
    return [object, handler](TObject* sender) { (object->*handler)(sender); };
}

template <class Object>
TDropFilesEvent Method(Object* object, void (Object::*handler)(TObject*, const QList<QUrl>&)) {
    return [object, handler](TObject* sender, const QList<QUrl>& urls) {
        (object->*handler)(sender, urls);
    };
}

} // namespace rasterlot
