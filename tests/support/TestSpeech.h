#pragma once
// The read-aloud double: records what would be said and at which rate, and answers whether a screen reader
// runs and whether a voice can be reached as the test says. Installed for the scope's lifetime.

#include "platform/Speech.h"

#include <QStringList>

#include <vector>

class TestSpeech : public TSpeech {
public:
    struct Said {
        QString Text;
        double Rate = 0;
    };
    bool ReaderRunning = false;
    bool CanSpeak = true;
    std::vector<Said> Spoken;
    QStringList Notes; // "what text"

    bool ScreenReaderRunning() override { return ReaderRunning; }
    bool Available() override { return CanSpeak; }
    bool Say(const QString& text, double rate) override {
        if (!CanSpeak) {
            return false;
        }
        Spoken.push_back({text, rate});
        return true;
    }
    void Note(const QString& what, const QString& text) override { Notes << what + QLatin1Char(' ') + text; }

    QStringList Texts() const {
        QStringList texts;
        for (const Said& said : Spoken) {
            texts << said.Text;
        }
        return texts;
    }
};

class TestSpeechScope : public TestSpeech {
public:
    TestSpeechScope() { SetSpeech(this); }
    ~TestSpeechScope() override { SetSpeech(nullptr); }
    TestSpeechScope(const TestSpeechScope&) = delete;
    TestSpeechScope& operator=(const TestSpeechScope&) = delete;
};
