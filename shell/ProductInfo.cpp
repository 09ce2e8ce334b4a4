#include "ProductInfo.h"

namespace {
TProductInfo productInfo;
}  // namespace

void FillProductInfo() {
  productInfo.WebSiteAddress = ORVELLA_WEBSITE_ADDRESS;
  productInfo.DownloadPageAddress = ORVELLA_DOWNLOAD_PAGE_ADDRESS;
  productInfo.DownloadFileAddress = ORVELLA_DOWNLOAD_FILE_ADDRESS;
}

const TProductInfo& ProductInfo() {
  return productInfo;
}

std::string ContactMailAddress() {
  return ORVELLA_CONTACT_MAIL;
}
