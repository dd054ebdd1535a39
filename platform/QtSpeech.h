#pragma once
// The real read-aloud service: Qt TextToSpeech with its speech-dispatcher engine, and the screen reader found on
// the accessibility bus.

#include "platform/Speech.h"

#include <memory>

class QTextToSpeech;

class TQtSpeech : public TSpeech {
public:
    TQtSpeech();
    ~TQtSpeech() override;
    TQtSpeech(const TQtSpeech&) = delete;
    TQtSpeech& operator=(const TQtSpeech&) = delete;

    bool ScreenReaderRunning() override;
    bool Available() override;
    bool Say(const QString& text, double rate) override;
    void Note(const QString& what, const QString& text) override;

private:
    std::unique_ptr<QTextToSpeech> Voice;
    bool Tried = false;
};

// Orca, started by GNOME or by hand, registers on the accessibility bus as an application, and its process is named
// "orca"; GNOME also sets ScreenReaderEnabled when it starts Orca (an Orca started by hand sets only IsEnabled,
// which other assistive tools set too). Either sign counts. The process `ownPid` is not looked at.
bool ScreenReaderOnAccessibilityBus(long long ownPid);
