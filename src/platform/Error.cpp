/*
 * Builds the UTF-8 what() text before moving the message into place.
 */
#include "platform/Error.h"

#include "platform/text/Cp932.h"

namespace zelpa {

Error::Error(std::string messageCp932)
    : std::runtime_error(cp932::toUtf8Lossy(messageCp932)), message_(std::move(messageCp932)) {}

}  // namespace zelpa
