// Records moves of one player into a class folder through the real record writer on the record's own thread,
// as the game does, for the tests that run it under children's accounts. Prints the record file on stdout and every
// message of the writer on stderr; exit code 0 when the moves were recorded, 1 when not, 2 on wrong arguments.
//   record_moves FOLDER PLAYER [moves, default 3]

#include "record/RecordQueue.h"
#include "record/RecordWriter.h"

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: record_moves FOLDER PLAYER [moves]\n");
        return 2;
    }
    const std::string player = argv[2];
    const int moves = argc > 3 ? std::atoi(argv[3]) : 3;
    auto owned = std::make_unique<TRecordWriter>(TRecordPlace{false, true, argv[1]});
    TRecordWriter& writer = *owned;
    TRecordQueue queue(std::move(owned));
    for (int i = 0; i < moves; ++i) {
        TRecordLine line;
        line.Player = player;
        line.Kind = 301;
        line.NumberRange = "100";
        line.Task = std::to_string(i % 10) + " x 7 = ";
        line.Solution = std::to_string(i % 10 * 7);
        line.Answer = i % 3 == 1 ? "54" : line.Solution;
        line.Result = i % 3 == 1 ? TRecordResult::Falsch : TRecordResult::Richtig;
        line.Seconds = 2.5;
        queue.Hand(line);
    }
    const TRecordQueue::TUnkept unkept = queue.Finish(std::chrono::seconds(60));
    if (const std::string message = queue.TakeMessage(); !message.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    if (writer.Failed() || unkept.Count > 0) {
        return 1;
    }
    std::printf("%s\n", writer.FileOf(player).c_str());
    return 0;
}
