#pragma once

#include <utility>

/// Two values carried together (an item id and a count change, an object and a vector).
template <class TFirst, class TSecond>
struct Pair
{
    Pair() = default;
    Pair(TFirst first, TSecond second) : First(std::move(first)), Second(std::move(second)) {}

    TFirst First{};
    TSecond Second{};

    friend bool operator==(const Pair&, const Pair&) = default;
};
