// SPDX-License-Identifier: GPL-2.0-or-later
#include "ProductInfo.h"

#include <cstdlib>

namespace {
// Holds empty strings until FillProductInfo runs.
TProductInfo productInfo;
}  // namespace

void FillProductInfo() {
  productInfo.WebSiteAddress = ORVELLA_WEBSITE_ADDRESS;
  productInfo.DownloadPageAddress = ORVELLA_DOWNLOAD_PAGE_ADDRESS;
  // When the variable is set, it replaces the built update-check address even if its value is
  // empty.
  const char* downloadFile = std::getenv("ORVELLA_DOWNLOAD_FILE_ADDRESS");
  productInfo.DownloadFileAddress =
      downloadFile != nullptr ? downloadFile : ORVELLA_UPDATE_CHECK_ADDRESS;
}

const TProductInfo& ProductInfo() {
  return productInfo;
}

std::string ContactMailAddress() {
  return ORVELLA_CONTACT_MAIL;
}

std::string AudioSiteAddress() {
  return ORVELLA_AUDIO_SITE_ADDRESS;
}
