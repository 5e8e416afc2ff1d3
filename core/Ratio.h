#pragma once
// A width:height ratio reduced by the greatest common divisor.
class Ratio {
public:
    Ratio() = default;
    Ratio(int numerator, int denominator) { Set(numerator, denominator); }
    // 0:0 has no ratio and is kept as 1:1; n:0 becomes 1:0 and 0:n becomes 0:1.
    void Set(int numerator, int denominator);
    bool operator==(const Ratio&) const = default;

    int mNumerator = 1;
    int mDenominator = 1;
};
