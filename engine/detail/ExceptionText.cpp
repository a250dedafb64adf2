/*
 * Rethrows the exception in flight to learn its type, then joins its message and demangled class
 * name; std::terminate runs if none is active.
 */
#include "engine/detail/ExceptionText.h"

#include <exception>
#include <typeinfo>

#include "engine/TypeRegistry.h"

namespace engine::detail {

std::string CurrentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return std::string(e.what()) + " (" + TypeRegistry::Demangle(typeid(e).name()) + ")";
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine::detail
