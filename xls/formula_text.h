#pragma once
// Formula texts: the token list of a cell formula turned back into infix text.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace okv::xls {

// What a formula may refer to, from the tables of the workbook.
struct FormulaContext {
    int grade = 6;        // file version grade (1 BIFF2 ... 6 BIFF8)
    int row = 0, col = 0; // the cell holding the formula
    std::string strTrue = "TRUE", strFalse = "FALSE";
    std::string argSeparator = ";";
    const std::vector<std::string>* sheetNames = nullptr; // worksheets in BOUNDSHEET order
    const std::vector<std::string>* names = nullptr;      // "<Np0>", then the NAME records
    // BIFF8: the REF list of EXTERNSHEET and the SUPBOOK records.
    struct Ref {
        int supbook, firstSheet, lastSheet;
    };
    struct Book {
        bool own = false;                     // the workbook itself
        std::vector<std::string> externNames; // "<Ep0>", then its EXTERNNAMEs
    };
    const std::vector<Ref>* refs = nullptr;
    const std::vector<Book>* books = nullptr;
    // BIFF2-BIFF7: one EXTERNSHEET record each (own: a sheet of this workbook,
    // name its name), with the EXTERNNAMEs that follow it.
    struct ExternSheet {
        bool own = false;
        std::string name;
        std::vector<std::string> externNames; // "<Ep0>", then its EXTERNNAMEs
    };
    const std::vector<ExternSheet>* externSheets = nullptr;
    // 8-bit texts (BIFF2-BIFF7) into UTF-8.
    std::function<void(std::string&, std::span<const std::uint8_t>)> decode8;
};

// `tokens` is the token array, `trailing` the data stored after it (array
// constants and the like). Never reads outside either span.
std::string formulaText(std::span<const std::uint8_t> tokens, std::span<const std::uint8_t> trailing,
                        const FormulaContext& context);

// Error value texts by code ("#???" for an unknown code).
const char* errorText(int code);

// A column and row in A1 notation, "$" before the absolute parts.
std::string cellName(int row, int col, bool rowRelative, bool colRelative);

} // namespace okv::xls
