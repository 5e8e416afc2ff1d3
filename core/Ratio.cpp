/*
 * Reduces both numbers by their gcd, found with Euclid's algorithm on 64-bit magnitudes, so
 * 1920:1080 gives 16:9 and signs stay as given; 0:0, whose gcd is 0, is handled first.
 */
#include "core/Ratio.h"

void Ratio::Set(int numerator, int denominator) {
    if (numerator == 0 && denominator == 0) {
        mNumerator = mDenominator = 1;
        return;
    }
    long long a = numerator < 0 ? -(long long)numerator : numerator;
    long long b = denominator < 0 ? -(long long)denominator : denominator;
    while (b != 0) {
        long long r = a % b;
        a = b;
        b = r;
    }
    mNumerator = int(numerator / a);
    mDenominator = int(denominator / a);
}
