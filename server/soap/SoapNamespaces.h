#pragma once
// The XML namespaces of a SOAP 1.1 envelope.

namespace soapns {
inline constexpr char16_t kEnvelope[] = u"http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char16_t kEncoding[] = u"http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char16_t kSchemaInstance[] = u"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char16_t kSchema[] = u"http://www.w3.org/2001/XMLSchema";
} // namespace soapns
