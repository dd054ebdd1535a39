/*
 * Makes a whole class's bingo material from one exercise and a random source, and writes it out as
 * text. MakeBingoCards draws the cards first, collects their distinct answers into the call list,
 * shuffles that list, and only then has FirstBingoCall work out each card's winning call, since
 * that number is a position in the shuffled list. Cards, calls and winning calls travel together
 * in one TBingoCardSet, which BingoCardsTsv prints with numbers counted from 1. The order of the
 * random draws is part of the result: changing it gives other cards for the same starting state of
 * the source.
 */
#include "tasks/BingoCards.h"

#include "tasks/BoardFill.h"
#include "tasks/TaskKinds.h"
#include "tools/MyTools.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>
#include <utility>

namespace {

// Two cards are the same when every cell shows the same answer; a redraw almost never repeats one, so a card
// that keeps coming back means the kind cannot give more different cards.
constexpr int MaxRedrawsPerCard = 100;

using TCardFace = std::array<std::string, 25>;

// Flattens the 5 x 5 answers into a key that std::set can order. Tasks are left out, so two cards
// with equal answers but different tasks count as the same, while the same answers in other places
// make a different card.
TCardFace FaceOf(const TBingoBoard& card) {
    TCardFace face;
    std::size_t i = 0;
    for (const auto& column : card.Cells) {
        for (const TFieldButton& cell : column) {
            face[i++] = cell.AnswerText;
        }
    }
    return face;
}

} // namespace

std::string BingoCardsTsv(const TBingoCardSet& set) {
    std::string out;
    // The tab goes in front of the value, so a line starts with its bare type and has no tab at
    // its end.
    const auto field = [&out](const std::string& value) {
        out += '\t';
        out += value;
    };
    for (std::size_t n = 0; n < set.Cards.size(); ++n) {
        for (int row = 1; row <= 5; ++row) {
            // Lines run row by row, yet the column is written before the row: the second line of
            // card 1 starts with card, 1, 2, 1.
            for (int column = 1; column <= 5; ++column) {
                out += "card";
                field(std::to_string(n + 1));
                field(std::to_string(column));
                field(std::to_string(row));
                field(set.Cards[n](column, row).AnswerText);
                out += '\n';
            }
        }
    }
    for (std::size_t k = 0; k < set.Calls.size(); ++k) {
        out += "call";
        field(std::to_string(k + 1));
        field(set.Calls[k].TaskText);
        field(set.Calls[k].AnswerText);
        out += '\n';
    }
    for (std::size_t n = 0; n < set.BingoAfter.size(); ++n) {
        out += "bingo";
        field(std::to_string(n + 1));
        field(std::to_string(set.BingoAfter[n]));
        out += '\n';
    }
    return out;
}

std::string NumberRangeText(const TExercise& exercise) {
    const TTaskKind* found = FindTaskKind(exercise.TaskKind);
    if (!found || !found->UsesNumberRange) {
        return {};
    }
    // The step is tested first because whole tens share MaxNumber 100 with the plain range up to
    // 100 and could not be told apart by it.
    std::string text = exercise.NumberStep == 10 ? "ganze Zehner" : "Zahlen bis " + std::to_string(exercise.MaxNumber);
    if (!exercise.CarryAllowed) {
        text += ", ohne Zehnerübergang";
    }
    return text;
}

int32_t FirstBingoCall(const TBingoBoard& card, const std::vector<TBingoCall>& calls) {
    std::unordered_map<std::string, int32_t> callOf;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        // emplace keeps the entry already there, so an answer listed twice counts from its earlier
        // call.
        callOf.emplace(calls[k].AnswerText, static_cast<int32_t>(k + 1));
    }
    // Mark the cells in the order their answers are called and ask the game's rule after each call.
    std::vector<std::pair<int32_t, std::pair<int, int>>> order;
    for (int column = 1; column <= 5; ++column) {
        for (int row = 1; row <= 5; ++row) {
            const auto found = callOf.find(card(column, row).AnswerText);
            if (found != callOf.end()) {
                order.push_back({found->second, {column, row}});
            }
        }
    }
    // Pairs sort by call number first, which puts cells with the same answer side by side for the
    // check below.
    std::sort(order.begin(), order.end());
    TBingoBoard marked = card;
    for (auto& column : marked.Cells) {
        for (TFieldButton& cell : column) {
            // Raised stands for a cell not yet called. The marking works on a copy, so the looks
            // of the caller's card stay as they are.
            cell.Raised = true;
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto [column, row] = order[i].second;
        marked(column, row).Raised = false;
        // One call marks all its cells before the rule is asked. With cells called at 3, 3 and 7
        // the rule is asked after the second and the third cell, not after the first.
        const bool lastOfThisCall = i + 1 == order.size() || order[i + 1].first != order[i].first;
        if (lastOfThisCall && FiveInALine(marked)) {
            return order[i].first;
        }
    }
    // No call completes a line, for instance because the list lacks answers of this card.
    return 0;
}

TBingoCardSet MakeBingoCards(const TExercise& exercise, TRandom& random, int32_t count) {
    if (count < MinBingoCards || count > MaxBingoCards) {
        throw TBingoCardsError("Die Zahl der Karten muss zwischen " + std::to_string(MinBingoCards) + " und " +
                               std::to_string(MaxBingoCards) + " liegen.");
    }
    TBingoCardSet set;
    set.Exercise = exercise;
    set.Cards.reserve(static_cast<std::size_t>(count));
    std::set<TCardFace> faces;
    for (int32_t n = 1; n <= count; ++n) {
        TBingoBoard card;
        int redraws = 0;
        for (;;) {
            FillBoard(exercise, random, card);
            if (faces.insert(FaceOf(card)).second) {
                break;
            }
            // The counter starts anew for each card. The first draw and 100 redraws may fail; the
            // 101st repeat in a row gives up, so a kind with too few different cards cannot loop
            // for ever.
            if (++redraws > MaxRedrawsPerCard) {
                throw TBingoCardsError("Mit dieser Aufgabenart lassen sich nicht " + std::to_string(count) +
                                       " verschiedene Karten ziehen; bitte weniger Karten wählen.");
            }
        }
        set.Cards.push_back(card);
    }

    // Every answer once, with the task of the first cell that shows it.
    std::set<std::string> seen;
    for (const TBingoBoard& card : set.Cards) {
        for (int row = 1; row <= 5; ++row) {
            for (int column = 1; column <= 5; ++column) {
                const TFieldButton& cell = card(column, row);
                if (seen.insert(cell.AnswerText).second) {
                    set.Calls.push_back({cell.TaskText, cell.AnswerText});
                }
            }
        }
    }
    // A Fisher-Yates shuffle from the end. j may equal i - 1, so a call can also stay in place;
    // leaving that out would make some orders impossible. Three calls need two draws, one below 3
    // and one below 2.
    for (std::size_t i = set.Calls.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.Below(static_cast<int32_t>(i)));
        std::swap(set.Calls[i - 1], set.Calls[j]);
    }

    // The calls hold every answer of every card, so each card is fully marked by the last call at
    // the latest.
    set.BingoAfter.reserve(set.Cards.size());
    for (const TBingoBoard& card : set.Cards) {
        set.BingoAfter.push_back(FirstBingoCall(card, set.Calls));
    }
    return set;
}
