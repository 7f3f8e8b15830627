#pragma once
// A seeded random user of the main window: keys, typed texts, pastes through the
// clipboard and mouse clicks, delivered as real input events to the real
// widgets. Each call of Next() gives one user event; a typed text becomes one
// event per key.

#include <QString>
#include <Qt>
#include <deque>
#include <functional>
#include <random>
#include <string>

namespace rasterlot {

class TFormRasterlot;

namespace monkey {

struct UserEvent {
    std::string description; // enough to read a failing sequence back
    std::function<void()> deliver;
    int key = 0; // the key pressed, where the event is one named key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class RandomUser {
public:
    RandomUser(TFormRasterlot& form, std::uint32_t seed);

    UserEvent Next();

private:
    // Queues the next action: one event, or a few (a field clicked, its text
    // selected, a text typed key by key).
    void Plan();
    void TypeText(const QString& text);
    UserEvent Key(int key, Qt::KeyboardModifiers modifiers, const std::string& name);
    UserEvent Paste();
    UserEvent ClickField();
    UserEvent ClickRadioItem();
    UserEvent ClickButton();

    QString Token();
    QString EdgeToken();
    QString LongText();
    QString ForeignText();
    int Below(int bound); // 0 .. bound - 1
    bool Chance(double probability);

    TFormRasterlot& form_;
    std::mt19937 random_;
    std::deque<UserEvent> pending_; // planned, not yet delivered
};

} // namespace monkey
} // namespace rasterlot
