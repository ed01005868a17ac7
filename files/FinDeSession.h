#pragma once

// The desktop session as the close handling meets it: QSessionManager's members that it
// uses, so that a test can stand in for the session.
class SessionDeBureau
{
public:
    virtual ~SessionDeBureau() = default;
    // Whether the program may ask the user anything now.
    virtual bool allowsInteraction() = 0;
    // Asks the session to stop the logout.
    virtual void cancel() = 0;
    // Gives the desktop back before the program ends.
    virtual void release() = 0;
};
