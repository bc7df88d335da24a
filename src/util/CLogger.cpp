#include "CLogger.h"

#include <utility>

CLogger::CLogger() : CLogger("log.txt") {}

CLogger::CLogger(std::string name)
    : output(&file), fileName(std::move(name)), file(fileName, std::ios::out | std::ios::trunc) {}

CLogger::~CLogger() {
    file.close();
}

void CLogger::writeIndent(unsigned indent) {
    for (unsigned i = 0; i < indent; ++i) *output << ' ';
}

void CLogger::writeLine(unsigned indent, const std::string& text) {
    writeIndent(indent);
    *output << text << std::endl;
}

void CLogger::writeNumber(unsigned indent, double value) {
    writeIndent(indent);
    *output << value << std::endl;
}
