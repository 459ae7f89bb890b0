// Opening the maker's product page in the user's web browser.
#pragma once

#include <string>

// "http://", the product site's host name and the query that tells the
// site where the visit comes from.
std::string ProductPageAddress();

// Starts the program registered for HTML documents with `address` as its
// only parameter. Answers whether a registered command line was found.
bool ouvrirsiteweb(const std::string& address);
