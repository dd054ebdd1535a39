#pragma once
// Terms in which multiplication and division go before addition and subtraction, optionally with one
// number written as a bracketed sum or difference.

#include "tools/MyTools.h"

#include <cstdint>
#include <string>

// The numbers and operators of one term, left to right, and its value. t4 and op3 only with three operators.
struct TTermRecord {
    int32_t t1 = 0;
    int32_t t2 = 0;
    int32_t t3 = 0;
    int32_t t4 = 0;
    char op1 = ' ';
    char op2 = ' ';
    char op3 = ' ';
    int32_t result = 0;
};

void MakeTermTask(TRandom& random, std::string& taskText, int32_t& answer, bool brackets);
void TwoOperatorTerm(TRandom& random, TTermRecord& term, std::string& taskText, bool brackets);
void ThreeOperatorTerm(TRandom& random, TTermRecord& term, std::string& taskText, bool brackets);
std::string BracketedTerm(TRandom& random, int32_t v); // a bracketed sum or difference worth v (0..99)
