#pragma once
// Reading aloud, behind one small interface: the real service speaks through Qt TextToSpeech's speech-dispatcher
// engine in a German voice; a double in the tests records what would be said. Only the game window's read-aloud
// (game/Vorlesen) uses it; the model never speaks.

#include <QString>

class TSpeech {
public:
    virtual ~TSpeech() = default;
    // Whether a screen reader runs in this session. It reads the game itself, and two voices must never talk at
    // once.
    virtual bool ScreenReaderRunning() = 0;
    // Whether a voice can be reached (speech-dispatcher and Qt's plugin for it); the first call tries to reach it.
    virtual bool Available() = 0;
    // Starts saying the text at the rate (-1 slow, 0 normal, 1 fast), cutting off what was being said; returns at
    // once. False when no voice can be reached.
    virtual bool Say(const QString& text, double rate) = 0;
    // A test switch: with TAFOLO_SPEECH_LOG naming a file, the real service appends "<microseconds since the
    // epoch> <what> <text>" to it, so a test can compare when a task was shown with when the voice got it.
    virtual void Note(const QString& what, const QString& text) = 0;
};

// The service installed for the process (the real one unless a test installs its double).
TSpeech& TheSpeech();
// Installs `speech` (not owned); nullptr goes back to the real service.
void SetSpeech(TSpeech* speech);

// What a screen reader hears of a positioned message (a wrong move's box, which may show the task and its
// solution): the game installs the spoken form of tasks here; without one the text is heard as shown.
using TSpokenForm = QString (*)(const QString& text);
void SetSpokenForm(TSpokenForm form);
QString SpokenForm(const QString& text);
