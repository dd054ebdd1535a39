#pragma once
// Reads task texts back into numbers, independently of the generator, so tests can check the arithmetic,
// the ranges and the exact form of what a player sees.

#include "tools/MyTools.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

// QVERIFY2 builds its message even when the check holds; over many thousand tasks that costs more than the
// checks themselves, so the message is only made for a failure.
#define VERIFY_TASK(condition, message)                                                                                \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            QVERIFY2(condition, message);                                                                              \
        }                                                                                                              \
    } while (false)

// "a op b = " (plain), "a op  ??  = r" (gap at the second operand) or " ??  op b = r" (gap at the first).
struct TSimpleTask {
    enum Form { Plain, GapSecond, GapFirst };
    Form form = Plain;
    QChar op;
    int a = -1; // -1 where the gap hides it
    int b = -1;
    int result = -1; // -1 for the plain form
};

// A number as the generator writes it: plain decimal, or in groups of three when grouped is true.
inline std::optional<int> NumberText(const QString& text, bool grouped) {
    bool ok = false;
    const int value = QString(text).remove(' ').toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    const QString expected = grouped ? QString::fromStdString(SpacedNumber(value)) : QString::number(value);
    return text == expected ? std::optional<int>(value) : std::nullopt;
}

inline std::optional<TSimpleTask> ParseSimple(const QString& text, bool grouped = false) {
    static const QRegularExpression plain(R"(^([0-9 ]+) ([-+x:]) ([0-9 ]+) = $)");
    static const QRegularExpression gapSecond(R"(^([0-9]+) ([-+x:])  \?\?  = ([0-9]+)$)");
    static const QRegularExpression gapFirst(R"(^ \?\?  ([-+x:]) ([0-9]+) = ([0-9]+)$)");
    TSimpleTask task;
    if (const auto m = plain.match(text); m.hasMatch()) {
        const auto a = NumberText(m.captured(1), grouped);
        const auto b = NumberText(m.captured(3), grouped);
        if (!a || !b) {
            return std::nullopt;
        }
        task.form = TSimpleTask::Plain;
        task.op = m.captured(2)[0];
        task.a = *a;
        task.b = *b;
        return task;
    }
    if (const auto m = gapSecond.match(text); m.hasMatch()) {
        const auto a = NumberText(m.captured(1), false);
        const auto r = NumberText(m.captured(3), false);
        if (!a || !r) {
            return std::nullopt;
        }
        task.form = TSimpleTask::GapSecond;
        task.op = m.captured(2)[0];
        task.a = *a;
        task.result = *r;
        return task;
    }
    if (const auto m = gapFirst.match(text); m.hasMatch()) {
        const auto b = NumberText(m.captured(2), false);
        const auto r = NumberText(m.captured(3), false);
        if (!b || !r) {
            return std::nullopt;
        }
        task.form = TSimpleTask::GapFirst;
        task.op = m.captured(1)[0];
        task.b = *b;
        task.result = *r;
        return task;
    }
    return std::nullopt;
}

// A term with brackets, evaluated with multiplication and division first. Fails on an inexact division, a
// division by 0, or anything not written with single blanks between its pieces.
struct TTerm {
    int value = 0;
    int operators = 0; // outside brackets
    int brackets = 0;
    QStringList pieces;            // numbers, bracketed terms and operators, left to right
    QStringList bracketNeighbours; // the operators before and after each bracket, blank at an end: "x+", " x"
    QStringList bracketTexts;
};

inline std::optional<int> EvaluateFlat(QStringList tokens) {
    // tokens: number op number op ... ; multiplicative operators first.
    for (int i = 1; i < tokens.size();) {
        if (tokens[i] == "x" || tokens[i] == ":") {
            const int left = tokens[i - 1].toInt();
            const int right = tokens[i + 1].toInt();
            int value = 0;
            if (tokens[i] == "x") {
                value = left * right;
            } else {
                if (right == 0 || left % right != 0) {
                    return std::nullopt;
                }
                value = left / right;
            }
            tokens[i - 1] = QString::number(value);
            tokens.remove(i, 2);
        } else {
            i += 2;
        }
    }
    int value = tokens[0].toInt();
    for (int i = 1; i < tokens.size(); i += 2) {
        value = tokens[i] == "+" ? value + tokens[i + 1].toInt() : value - tokens[i + 1].toInt();
    }
    return value;
}

inline std::optional<TTerm> ParseTerm(const QString& text) {
    static const QRegularExpression bracket(R"(^\(([0-9]+) ([-+]) ([0-9]+)\)$)");
    TTerm term;
    const QStringList words = text.split(' ');
    // Rejoin the three words of a bracket.
    for (int i = 0; i < words.size(); ++i) {
        if (words[i].startsWith('(')) {
            if (i + 2 >= words.size()) {
                return std::nullopt;
            }
            term.pieces << words[i] + ' ' + words[i + 1] + ' ' + words[i + 2];
            i += 2;
        } else {
            term.pieces << words[i];
        }
    }
    if (term.pieces.size() % 2 == 0) {
        return std::nullopt;
    }
    QStringList flat;
    for (int i = 0; i < term.pieces.size(); ++i) {
        const QString& piece = term.pieces[i];
        if (i % 2 == 1) {
            if (piece != "x" && piece != ":" && piece != "+" && piece != "-") {
                return std::nullopt;
            }
            ++term.operators;
            flat << piece;
        } else if (const auto m = bracket.match(piece); m.hasMatch()) {
            ++term.brackets;
            term.bracketTexts << piece;
            const auto a = NumberText(m.captured(1), false);
            const auto b = NumberText(m.captured(3), false);
            if (!a || !b) {
                return std::nullopt;
            }
            flat << QString::number(m.captured(2) == "+" ? *a + *b : *a - *b);
            const QChar before = i > 0 ? term.pieces[i - 1][0] : QChar(' ');
            const QChar after = i + 1 < term.pieces.size() ? term.pieces[i + 1][0] : QChar(' ');
            term.bracketNeighbours << QString(before) + after;
        } else if (const auto n = NumberText(piece, false)) {
            flat << piece;
        } else {
            return std::nullopt;
        }
    }
    const auto value = EvaluateFlat(flat);
    if (!value) {
        return std::nullopt;
    }
    term.value = *value;
    return term;
}
