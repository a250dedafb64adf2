#pragma once

namespace Tarnby::Orvane {

/// The backend client's log category "Orvane"; every log line of the client goes to it.
class LogID
{
public:
    class Category
    {
    public:
        /// Made on first read (a console category, coloured green-cyan).
        operator int() const;
    };

    static const Category ORVANE;
};

inline constexpr LogID::Category LogID::ORVANE{};

}  // namespace Tarnby::Orvane
