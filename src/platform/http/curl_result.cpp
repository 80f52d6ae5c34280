#include "platform/http/curl_result.h"

namespace platform::http::detail {

Response::Result classify(CURLcode code, long status, bool bodyTooLarge) {
  using R = Response::Result;
  // Our write callback refusing more bytes surfaces as a write error; the flag tells it apart
  // from a genuine failure.
  if (bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) return R::TooLarge;
  switch (code) {
    case CURLE_OK: return status >= 400 ? R::ProtocolError : R::Success;
    case CURLE_OPERATION_TIMEDOUT: return R::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED: return R::TlsError;
    default: return R::ConnectionError;
  }
}

}  // namespace platform::http::detail
