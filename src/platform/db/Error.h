#pragma once
#include <stdexcept>
#include <string>

namespace db {

// A failure of the table layer; what() is a Spanish message in UTF-8.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The silent abort: an event handler throws it to cancel the operation in
// progress (a post, a deletion) without any message.
struct Abortar {};

} // namespace db
