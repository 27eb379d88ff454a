#pragma once
// Reading back the PDF files that reports write: their text as poppler's
// pdftotext gives it (page by page) and their number of pages.
#include <string>
#include <vector>

namespace prueba {

// The text of every page, in layout mode; empty when the tool failed.
std::vector<std::string> PaginasTextoPdf(const std::string& ruta);
// The whole text of the file.
std::string TextoPdf(const std::string& ruta);

} // namespace prueba
