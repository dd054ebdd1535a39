// Records moves of one player into a class folder through the real record writer, as the game does, for the
// tests that run it under children's accounts. Prints the record file on stdout and every message of the writer
// on stderr; exit code 0 when the moves were recorded, 1 when not, 2 on wrong arguments.
//   record_moves FOLDER PLAYER [moves, default 3]

#include "record/RecordWriter.h"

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
    TRecordWriter writer(TRecordPlace{false, true, argv[1]});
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
        if (const std::string message = writer.Write(line); !message.empty()) {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
    }
    if (writer.Failed()) {
        return 1;
    }
    std::printf("%s\n", writer.FileOf(player).c_str());
    return 0;
}
