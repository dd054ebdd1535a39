#include "record/Practice.h"

#include "record/Facts.h"
#include "record/RecordReader.h"

TPracticeRecord ReadPracticeRecord(const std::string& root, const std::string& playerName, int32_t kind) {
    TPracticeRecord practice;
    if (root.empty()) {
        return practice;
    }
    // The name's folders by the new and the old rule; under the old one two names can share a folder ("Lea.M"
    // and "Lea_M"), and each practises their own lines.
    TPlayerRecord record = ReadNamedPlayer(root, playerName);
    if (kind == 0 && !record.Lines.empty()) {
        kind = record.Lines.back().Kind;
    }
    practice.Kind = kind;
    for (const TFactSummary& fact : OpenFacts(record.Lines, kind)) {
        practice.Facts.push_back({fact.Task, fact.Solution});
    }
    return practice;
}
