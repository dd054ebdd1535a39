// Term tasks: multiplication and division before addition and subtraction, with or without brackets.
#include "tasks/TermTask.h"

#include "tools/MyTools.h"

namespace {

char MultiplicativeOperator(TRandom& random) {
    return random.Fraction() >= 0.5 ? ':' : 'x';
}
char AdditiveOperator(TRandom& random) {
    return random.Fraction() >= 0.5 ? '-' : '+';
}

// Two neighbouring numbers joined by "x" or ":", made from f (0..9) and g (1..10). A division shows f x g
// and g, so it always comes out even and never divides by 0. Returns the pair's worth.
int32_t MultiplicativePair(char op, int32_t f, int32_t g, int32_t& left, int32_t& right) {
    if (op == 'x') {
        left = f;
        right = g;
        return f * g;
    }
    left = f * g;
    right = g;
    return f;
}

// A pair whose first value, when it came out 0, gets one more chance with probability one half.
int32_t PairWithFewerZeros(TRandom& random, char op, int32_t& left, int32_t& right) {
    int32_t f = random.Below(10);
    if (f == 0 && random.Fraction() > 0.5) {
        f = random.Below(10);
    }
    const int32_t g = random.Below(10) + 1;
    return MultiplicativePair(op, f, g, left, right);
}

int32_t PlainPair(TRandom& random, char op, int32_t& left, int32_t& right) {
    const int32_t f = random.Below(10);
    const int32_t g = random.Below(10) + 1;
    return MultiplicativePair(op, f, g, left, right);
}

std::string Join(const std::string& first, char op, const std::string& second) {
    return first + ' ' + op + ' ' + second;
}

// The first number of a term whose multiplicative pair (worth p) follows an additive operator; returns the
// value of the two so far, 0..99.
int32_t NumberBeforePair(TRandom& random, char op, int32_t p, int32_t& number) {
    if (op == '+') {
        number = random.Below(100 - p);
        return number + p;
    }
    number = p + random.Below(100 - p);
    return number - p;
}

// Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "(" + std::string in optimised builds.
std::string InBrackets(int32_t a, const char* op, int32_t b) {
    std::string text(1, '(');
    text += SpacedNumber(a);
    text += op;
    text += SpacedNumber(b);
    text += ')';
    return text;
}

} // namespace

std::string BracketedTerm(TRandom& random, int32_t v) {
    if (v > 4 && random.Fraction() > 0.5) {
        const int32_t a = random.Below(v / 2) + 1;
        const int32_t b = v - a;
        return InBrackets(a, " + ", b);
    }
    const int32_t a = random.Below(20) + v + 1;
    const int32_t b = a - v;
    return InBrackets(a, " - ", b);
}

void TwoOperatorTerm(TRandom& random, TTermRecord& term, std::string& taskText, bool brackets) {
    const bool pairFirst = random.Fraction() < 0.25;
    if (pairFirst) {
        term.op1 = MultiplicativeOperator(random);
        term.op2 = AdditiveOperator(random);
        const int32_t p = PairWithFewerZeros(random, term.op1, term.t1, term.t2);
        if (term.op2 == '+') {
            term.t3 = random.Below(100 - p);
            term.result = p + term.t3;
        } else {
            term.t3 = random.Below(p);
            term.result = p - term.t3;
        }
    } else {
        term.op1 = AdditiveOperator(random);
        term.op2 = MultiplicativeOperator(random);
        const int32_t p = PairWithFewerZeros(random, term.op2, term.t2, term.t3);
        term.result = NumberBeforePair(random, term.op1, p, term.t1);
    }
    std::string t1 = SpacedNumber(term.t1);
    std::string t2 = SpacedNumber(term.t2);
    std::string t3 = SpacedNumber(term.t3);
    if (brackets) {
        // The bracket goes around one number of the multiplicative pair.
        if (pairFirst) {
            if (random.Fraction() > 0.5) {
                t1 = BracketedTerm(random, term.t1);
            } else {
                t2 = BracketedTerm(random, term.t2);
            }
        } else {
            if (random.Fraction() > 0.5) {
                t2 = BracketedTerm(random, term.t2);
            } else {
                t3 = BracketedTerm(random, term.t3);
            }
        }
    }
    taskText = Join(Join(t1, term.op1, t2), term.op2, t3);
}

void ThreeOperatorTerm(TRandom& random, TTermRecord& term, std::string& taskText, bool brackets) {
    if (random.Fraction() > 0.5) {
        term.op1 = MultiplicativeOperator(random);
        const int32_t p1 = PlainPair(random, term.op1, term.t1, term.t2);
        term.op3 = MultiplicativeOperator(random);
        const int32_t p2 = PlainPair(random, term.op3, term.t3, term.t4);
        if (p1 > p2) {
            term.op2 = '-';
            term.result = p1 - p2;
        } else {
            term.op2 = '+';
            term.result = p1 + p2;
        }
    } else {
        term.op1 = AdditiveOperator(random);
        term.op2 = MultiplicativeOperator(random);
        term.op3 = AdditiveOperator(random);
        const int32_t p = PlainPair(random, term.op2, term.t2, term.t3);
        term.result = NumberBeforePair(random, term.op1, p, term.t1);
        // Keep the last step inside 1..99.
        if (term.result >= 90) {
            term.op3 = '-';
        }
        if (term.result <= 10) {
            term.op3 = '+';
        }
        if (term.op3 == '+') {
            term.t4 = random.Below(100 - term.result);
            term.result += term.t4;
        } else {
            term.t4 = random.Below(term.result);
            term.result -= term.t4;
        }
    }
    std::string numbers[4] = {SpacedNumber(term.t1), SpacedNumber(term.t2), SpacedNumber(term.t3),
                              SpacedNumber(term.t4)};
    if (brackets && random.Fraction() >= 0.25) {
        const int32_t k = random.Below(4) + 1;
        const int32_t values[4] = {term.t1, term.t2, term.t3, term.t4};
        numbers[k - 1] = BracketedTerm(random, values[k - 1]);
    }
    taskText = Join(Join(Join(numbers[0], term.op1, numbers[1]), term.op2, numbers[2]), term.op3, numbers[3]);
}

void MakeTermTask(TRandom& random, std::string& taskText, int32_t& answer, bool brackets) {
    TTermRecord term;
    taskText.clear();
    if (random.Fraction() > 0.5) {
        ThreeOperatorTerm(random, term, taskText, brackets);
    } else {
        TwoOperatorTerm(random, term, taskText, brackets);
    }
    answer = term.result;
}
