/*
 * Picks the facts for a practice game by reading the player's folder, keeping only that player's
 * lines and taking the open facts of one kind.
 */
#include "record/Practice.h"

#include "record/Facts.h"
#include "record/RecordNames.h"
#include "record/RecordReader.h"

TPracticeRecord ReadPracticeRecord(const std::string& root, const std::string& playerName, int32_t kind) {
    TPracticeRecord practice;
    // Without a root the path below would start at "/", the top of the file system.
    if (root.empty()) {
        return practice;
    }
    TPlayerRecord record = ReadPlayerRecord(root + "/" + PlayerFolderName(playerName));
    // Two names can share a folder ("Lea.M" and "Lea_M"); each practises their own lines.
    std::erase_if(record.Lines, [&playerName](const TRecordLine& line) { return line.Player != playerName; });
    // Must follow the name filter, or another player's last line could choose the kind.
    if (kind == 0 && !record.Lines.empty()) {
        kind = record.Lines.back().Kind;
    }
    practice.Kind = kind;
    for (const TFactSummary& fact : OpenFacts(record.Lines, kind)) {
        practice.Facts.push_back({fact.Task, fact.Solution});
    }
    return practice;
}
