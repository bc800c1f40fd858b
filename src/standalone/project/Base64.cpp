#include "standalone/project/Base64.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

namespace voxtrel::standalone {

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    std::string text;
    CryptoPP::Base64Encoder encoder(new CryptoPP::StringSink(text), /*insertLineBreaks=*/false);
    encoder.PutMessageEnd(bytes.data(), bytes.size());
    return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    std::vector<uint8_t> bytes;
    CryptoPP::Base64Decoder decoder(new CryptoPP::VectorSink(bytes));
    decoder.PutMessageEnd(reinterpret_cast<const uint8_t*>(text.data()), text.size());

    // The decoder passes over whatever it does not know, which would hide a damaged file.
    if (EncodeBase64(bytes) != text) return std::nullopt;
    return bytes;
}

}  // namespace voxtrel::standalone
