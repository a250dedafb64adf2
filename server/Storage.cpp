/*
 * Numbers sequences through Get and Put inside the caller's transaction, and works out where the
 * keys of a prefix end.
 */
#include "server/Storage.h"

namespace Tarnby::Server {

std::int64_t StoreTransaction::NextId(std::string_view sequence)
{
    const std::optional<std::string> last = Get("sequence", sequence);
    std::int64_t next = 1;
    if (last)
        next = std::stoll(*last) + 1;
    Put("sequence", sequence, std::to_string(next));
    return next;
}

std::string PrefixEnd(std::string_view prefix)
{
    std::string end(prefix);
    while (!end.empty())
    {
        // A 0xFF byte cannot be raised, so it is dropped and the one before it tried: "a\xFF" ends
        // at "b".
        if (static_cast<unsigned char>(end.back()) != 0xFF)
        {
            end.back() = static_cast<char>(static_cast<unsigned char>(end.back()) + 1);
            return end;
        }
        end.pop_back();
    }
    return end;
}

}  // namespace Tarnby::Server
