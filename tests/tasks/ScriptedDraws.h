#pragma once
// Stands in for a random source (its Source) with a script of the draws a procedure must make, in order, each with
// the value it returns: "B11=3" is RandomBelow(11) giving 3, "F=0.7" is RandomFraction() giving 0.7.
// A draw that the script does not expect throws, so a rejection loop cannot run away with a wrong script.

#include "tools/MyTools.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>
#include <vector>

class TScriptedDraws : public TRandomScript {
public:
    explicit TScriptedDraws(const QString& script) {
        for (const QString& item : script.split(' ', Qt::SkipEmptyParts)) {
            const auto parts = item.split('=');
            if (parts.size() != 2 || (!item.startsWith('B') && !item.startsWith('F'))) {
                throw std::invalid_argument("bad script item " + item.toStdString());
            }
            Step step;
            step.below = item.startsWith('B');
            step.n = step.below ? parts[0].mid(1).toInt() : 0;
            step.value = parts[1].toDouble();
            steps_.push_back(step);
        }
        Source.SetScript(this);
    }
    TScriptedDraws(const TScriptedDraws&) = delete;
    TScriptedDraws& operator=(const TScriptedDraws&) = delete;

    // Every draw of this source asks the script.
    TRandom Source;

    int32_t Below(int32_t n) override {
        const Step& step = Next("RandomBelow(" + std::to_string(n) + ")");
        if (!step.below || step.n != n) {
            Fail("RandomBelow(" + std::to_string(n) + ")");
        }
        if (step.value < 0 || (n > 0 && step.value >= n) || (n == 0 && step.value != 0)) {
            throw std::invalid_argument("script value out of range for RandomBelow(" + std::to_string(n) + ")");
        }
        return static_cast<int32_t>(step.value);
    }

    double Fraction() override {
        const Step& step = Next("RandomFraction()");
        if (step.below) {
            Fail("RandomFraction()");
        }
        return step.value;
    }

    bool Finished() const { return next_ == steps_.size(); }
    std::size_t Used() const { return next_; }

private:
    struct Step {
        bool below = false;
        int32_t n = 0;
        double value = 0;
    };

    const Step& Next(const std::string& made) {
        if (next_ == steps_.size()) {
            throw std::runtime_error("draw " + std::to_string(next_ + 1) + ": " + made +
                                     " after the end of the script");
        }
        return steps_[next_++];
    }

    [[noreturn]] void Fail(const std::string& made) const {
        const Step& expected = steps_[next_ - 1];
        const std::string wanted =
            expected.below ? "RandomBelow(" + std::to_string(expected.n) + ")" : std::string("RandomFraction()");
        throw std::runtime_error("draw " + std::to_string(next_) + ": the script expects " + wanted +
                                 ", the code made " + made);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
};
