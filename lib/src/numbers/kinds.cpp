#include "kinds.h"

#include "bookean.h"
#include "digits.h"
#include "hyphens.h"
#include "ismn.h"
#include "issn.h"
#include "zerosuppression.h"

#include "gs1/aitable.h"
#include "gs1/linters.h"
#include "gs1/textparts.h"
#include "text/listing.h"
#include "text/names.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace fendrilux {

namespace {

// The other forms, each made from a checked number of its kind, which has
// the kind's length and form.

std::string bookEanOfIsbn10(std::string_view isbn10, const FormSettings&, std::string& result)
{
    char ean13[13];
    isbn10ToBookEan(isbn10, ean13);
    result.assign(ean13, sizeof ean13);
    return {};
}

std::string isbn10OfIsbn13(std::string_view isbn13, const FormSettings&, std::string& result)
{
    if (!isbn13.starts_with("978"))
        return "a 979 ISBN-13 has no ISBN-10; only 978 ones have one";
    const std::string_view body = isbn13.substr(3, 9);
    result.assign(body);
    result += checkCharacter(body, CheckRule::modulo11);
    return {};
}

std::string upcAOfUpcE(std::string_view upce, const FormSettings&, std::string& result)
{
    char upca[12];
    expandUpcE(upce, upca);
    result.assign(upca, sizeof upca);
    return {};
}

std::string upcEOfUpcA(std::string_view upca, const FormSettings&, std::string& result)
{
    char upce[8];
    if (const std::string_view whyNot = suppressUpcA(upca, upce); !whyNot.empty())
        return std::string(whyNot);
    result.assign(upce, sizeof upce);
    return {};
}

std::string ean13OfIssn(std::string_view issn, const FormSettings& settings, std::string& result)
{
    char ean13[13];
    issnToEan13(issn, settings.variant, ean13);
    result.assign(ean13, sizeof ean13);
    return {};
}

std::string issnOfEan13(std::string_view ean13, const FormSettings&, std::string& result)
{
    char issn[8];
    if (!ean13ToIssn(ean13, issn))
        return "not a serial's EAN-13: only one that begins with 977 carries an ISSN";
    result.assign(issn, sizeof issn);
    return {};
}

// An ISMN in its current form, 979-0, whichever form it is given in.
std::string currentIsmn(std::string_view ismn, const FormSettings&, std::string& result)
{
    char ean13[13];
    ismnAsEan13(ismn, ean13);
    result.assign(ean13, sizeof ean13);
    return {};
}

// An ISMN in its old form, M for 979-0, whichever form it is given in.
std::string oldIsmn(std::string_view ismn, const FormSettings&, std::string& result)
{
    result.assign(1, ismnLetter);
    result += ismn.substr(ismn.front() == ismnLetter ? 1 : ismnPrefix.size());
    return {};
}

// A UPC-E's check digit is that of its UPC-A.
char upcECheckCharacter(std::string_view body) noexcept
{
    char upca[12];
    return expandUpcE(body, upca) ? upca[11] : '?';
}

// A UPC-E is the number system 0 or 1 and six digits that GS1's rules
// give its UPC-A; another that expands to the same UPC-A is none.
CharacterFault upcEFault(std::string_view characters)
{
    char upca[12];
    char upce[8];
    if (!expandUpcE(characters, upca))
        return {FaultCode::form, 0, 1,
                std::string("not a UPC-E: its number system, the first digit, is ") + characters.front()
                    + "; a UPC-E's is 0 or 1"};
    suppressUpcA(std::string_view(upca, sizeof upca), upce);
    return {FaultCode::form, 0, 0,
            "not the UPC-E of its UPC-A: " + std::string(characters) + " stands for "
                + std::string(upca, sizeof upca) + ", whose UPC-E is " + std::string(upce, sizeof upce)};
}

constexpr KindForm upcAForms[] = {{"upce", upcEOfUpcA}};
constexpr KindForm upcEForms[] = {{"upca", upcAOfUpcE}};
constexpr KindForm ean13Forms[] = {{"issn", issnOfEan13}};
constexpr KindForm isbn10Forms[] = {{"isbn13", bookEanOfIsbn10}};
constexpr KindForm isbn13Forms[] = {{"isbn10", isbn10OfIsbn13}};
constexpr KindForm issnForms[] = {{"ean13", ean13OfIssn}};
constexpr KindForm ismnForms[] = {{"ismn13", currentIsmn}, {"ismn10", oldIsmn}};

constexpr std::string_view bookPrefixes[] = {"978", "979"};
constexpr std::string_view ismnPrefixes[] = {ismnPrefix};

// GTINs of 8, 12 and 13 digits stand for the GTIN-14 they are with zeros
// before them, as a Digital Link URI takes them.
constexpr std::size_t gtinShorterBodies[] = {7, 11, 12};

constexpr std::string_view gtinAis[] = {"01"};
constexpr std::string_view ssccAis[] = {"00"};
constexpr std::string_view gsinAis[] = {"402"};
// A GLN of a location, of the party to pay and of a party.
constexpr std::string_view glnAis[] = {"414", "415", "417"};
constexpr std::string_view gdtiAis[] = {"253"};
constexpr std::string_view gcnAis[] = {"255"};
constexpr std::string_view gincAis[] = {"401"};
constexpr std::string_view graiAis[] = {"8003"};
constexpr std::string_view giaiAis[] = {"8004"};
constexpr std::string_view itipAis[] = {"8006"};
constexpr std::string_view cpidAis[] = {"8010"};
constexpr std::string_view gmnAis[] = {"8013"};
// The GSRN of a service's provider and of its recipient.
constexpr std::string_view gsrnAis[] = {"8017", "8018"};

// The rows as written. A GS1 key's length, and what its data holds besides
// digits, is its AI's, filled in from the AI table.
constexpr NumberKind writtenKinds[] = {
    {.name = "ean8", .label = "EAN-8", .bodyLength = 7, .symbol = "ean8", .told = Told::byLength},
    {.name = "upca", .label = "UPC-A", .bodyLength = 11, .forms = upcAForms, .addOnPlace = 2, .symbol = "upca",
     .told = Told::byLength},
    {.name = "upce",
     .label = "UPC-E",
     .help = ": the number system, 0 or 1, and six digits",
     .note = "A UPC-E is valid only as the one its UPC-A has: 01200058 stands for 012000000058, whose UPC-E is "
             "01200508.",
     .bodyLength = 7,
     .checkOfOtherForm = upcECheckCharacter,
     .other = {isUpcEOfItsUpcA, upcEFault},
     .forms = upcEForms,
     .addOnPlace = 3,
     .symbol = "upce"},
    {.name = "ean13", .label = "EAN-13", .bodyLength = 12, .forms = ean13Forms, .addOnPlace = 1, .symbol = "ean13",
     .told = Told::byLength},
    {.name = "ean14", .label = "EAN-14", .ais = gtinAis, .symbol = "itf14", .told = Told::byLength},
    {.name = "sscc", .label = "SSCC", .ais = ssccAis, .symbol = "gs1-128", .told = Told::byLength},
    {.name = "gsin", .label = "GSIN", .ais = gsinAis, .told = Told::byLength},
    {.name = "gln", .label = "GLN", .ais = glnAis},
    {.name = "isbn",
     .label = "ISBN-10",
     .help = ", given with its 978 EAN-13 (the ISBN-13)",
     .bodyLength = 9,
     .check = CheckRule::modulo11,
     .forms = isbn10Forms,
     .completedWith = "isbn13",
     .completedMessage = "ISBN-10 and its EAN-13",
     .hyphenate = hyphenateIsbn10,
     .symbol = "ean13",
     .told = Told::byLength},
    {.name = "isbn13",
     .label = "ISBN-13",
     .help = ", beginning with 978 or 979, but not 979-0",
     .note = "A 979 ISBN-13 has no ISBN-10, and no ISBN begins with 979-0, the ISMN's prefix.",
     .bodyLength = 12,
     .prefix = {bookPrefixes, ismnPrefix, "not an ISBN-13: it does not begin with 978 or 979", ismnPrefixIsNoIsbn, ""},
     .forms = isbn13Forms,
     .hyphenate = hyphenateIsbn13,
     .addOnPlace = 4},
    {.name = "issn",
     .label = "ISSN",
     .bodyLength = 7,
     .check = CheckRule::modulo11,
     .forms = issnForms,
     .hyphenate = hyphenateIssn,
     .addOnPlace = 6,
     .symbol = "ean13",
     .told = Told::byLastX},
    {.name = "ismn",
     .label = "ISMN",
     .help = ", beginning with 9790, or M and 8 digits (the old form)",
     .bodyLength = 12,
     .oldForm = {ismnLetter, ismnPrefix, "M-2306-7118-7"},
     .prefix = {ismnPrefixes, "", "not an ISMN: an ISMN begins with 979-0, or with M in the old form", "", "979-0"},
     .forms = ismnForms,
     .hyphenate = hyphenateIsmn,
     .addOnPlace = 5,
     .symbol = "ean13",
     .told = Told::byPrefix},
    // The other GS1 keys, in the order of their AIs.
    {.name = "gtin", .label = "GTIN", .help = ", or 7, 11 or 12 digits: a GTIN-8, -12 or -13", .helpNamesAi = true,
     .shorterBodies = gtinShorterBodies, .ais = gtinAis},
    {.name = "gdti", .label = "GDTI", .helpNamesAi = true, .ais = gdtiAis},
    {.name = "gcn", .label = "GCN", .helpNamesAi = true, .ais = gcnAis},
    {.name = "ginc", .label = "GINC", .helpNamesAi = true, .ais = gincAis},
    {.name = "grai", .label = "GRAI", .help = "; its first digit is 0", .helpNamesAi = true, .ais = graiAis},
    {.name = "giai", .label = "GIAI", .helpNamesAi = true, .ais = giaiAis},
    {.name = "itip", .label = "ITIP", .help = ": the piece and the total", .helpNamesAi = true, .ais = itipAis},
    {.name = "cpid", .label = "CPID", .helpNamesAi = true, .ais = cpidAis},
    {.name = "gmn", .label = "GMN", .helpNamesAi = true, .ais = gmnAis},
    {.name = "gsrn", .label = "GSRN", .helpNamesAi = true, .ais = gsrnAis},
};

constexpr std::size_t kindCount = std::size(writtenKinds);

bool hasLinter(const gs1::DataComponent& part, std::string_view name)
{
    bool found = false;
    gs1::forEachPart(part.linters, ',', [&](std::string_view linter) { found = found || linter == name; });
    return found;
}

// Whether a key's data is a number and nothing else: digits of one length
// with their check digit, and no rule the program checks besides it.
bool isPlainNumber(const gs1::AiEntry& entry)
{
    if (entry.components.size() != 1)
        return false;
    const gs1::DataComponent& part = entry.components.front();
    bool othersChecked = false;
    gs1::forEachPart(part.linters, ',', [&](std::string_view linter) {
        const gs1::LinterRule* rule = gs1::findLinter(linter);
        othersChecked = othersChecked || (linter != "csum" && rule != nullptr && rule->check != nullptr);
    });
    return part.characters == gs1::CharacterSet::numeric && part.minLength == part.maxLength
           && hasLinter(part, "csum") && !othersChecked;
}

// The characters of a key's data before its check digit: those of the
// parts before the one the check digit ends, and of that part but one.
std::size_t digitsBeforeCheckDigit(const gs1::AiEntry& entry)
{
    std::size_t before = 0;
    for (const gs1::DataComponent& part : entry.components) {
        if (hasLinter(part, "csum"))
            return before + part.maxLength - 1;
        before += part.maxLength;
    }
    return 0;
}

// The rows with what the AI table says of the GS1 keys, and the tables of
// check and hyphenate made from them. Made in place, once, as the program
// starts: the kinds point into it.
class KindTable {
public:
    KindTable()
    {
        for (std::size_t i = 0; i < kindCount; ++i) {
            NumberKind& kind = kinds_[i];
            kind = writtenKinds[i];
            validMessages_[i] = "valid " + std::string(kind.label);
            kind.validMessage = validMessages_[i];
            kind.plainForm = kind.prefix.begins.empty() && kind.prefix.notBegins.empty() && kind.other.fits == nullptr
                             && kind.oldForm.letter == 0 && kind.shorterBodies.empty();
            if (kind.ais.empty())
                continue;
            const gs1::AiEntry& entry = *gs1::findAi(kind.ais.front());
            if (isPlainNumber(entry)) {
                kind.bodyLength = entry.components.front().maxLength - 1u;
            } else {
                kind.bodyLength = digitsBeforeCheckDigit(entry);
                kind.dataOfAi = &entry;
            }
        }
        for (const NumberKind& kind : kinds_) {
            if (kind.told == Told::onlyByKind)
                continue;
            const std::size_t length = kind.bodyLength + 1;
            if (byLength_.size() <= length)
                byLength_.resize(length + 1);
            switch (kind.told) {
            case Told::onlyByKind: break;
            case Told::byLength: byLength_[length].kind = &kind; break;
            case Told::byLastX: byLength_[length].byLastX = &kind; break;
            case Told::byPrefix:
                toldByPrefix(byLength_[length], kind);
                if (kind.oldForm.letter != 0)
                    toldInOldForm_ = &kind;
                break;
            }
        }
        for (const NumberKind& kind : kinds_) {
            if (kind.hyphenate == nullptr)
                continue;
            const std::size_t length = kind.bodyLength + 1;
            if (hyphenatedByLength_.size() <= length)
                hyphenatedByLength_.resize(length + 1);
            if (kind.told == Told::byPrefix)
                toldByPrefix(hyphenatedByLength_[length], kind);
            else
                hyphenatedByLength_[length].kind = &kind;
            if (kind.oldForm.letter != 0)
                hyphenatedInOldForm_ = &kind;
        }
        for (const std::size_t length : lengthsTold()) {
            const NumberKind& kind = *byLength_[length].kind;
            if (!kind.ais.empty() && kind.dataOfAi == nullptr
                && gs1::findAi(kind.ais.front())->components.front().maxLength == length)
                keys_.push_back(&kind);
        }
    }

    std::span<const NumberKind> kinds() const noexcept { return kinds_; }
    std::span<const KindsOfLength> byLength() const noexcept { return byLength_; }
    const NumberKind* toldInOldForm() const noexcept { return toldInOldForm_; }
    std::span<const NumberKind* const> keys() const noexcept { return keys_; }
    std::span<const KindsOfLength> hyphenatedByLength() const noexcept { return hyphenatedByLength_; }
    const NumberKind* hyphenatedInOldForm() const noexcept { return hyphenatedInOldForm_; }

    // The lengths check tells a kind by, shortest first.
    std::vector<std::size_t> lengthsTold() const
    {
        std::vector<std::size_t> lengths;
        for (std::size_t length = 0; length < byLength_.size(); ++length)
            if (byLength_[length].kind != nullptr)
                lengths.push_back(length);
        return lengths;
    }

private:
    // A kind told by its one prefix among the numbers of its length, which
    // has room for the word the prefix is compared as.
    static void toldByPrefix(KindsOfLength& kinds, const NumberKind& kind)
    {
        const std::string_view prefix = kind.prefix.begins.front();
        if (kind.prefix.begins.size() != 1 || prefix.size() > 8 || kind.bodyLength + 1 < 8)
            throw std::logic_error("kind " + std::string(kind.name) + " cannot be told by its prefix");
        kinds.byPrefix = &kind;
        kinds.prefixWord = 0;
        kinds.prefixMask = 0;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            kinds.prefixWord |= std::uint64_t{static_cast<unsigned char>(prefix[i])} << 8 * i;
            kinds.prefixMask |= std::uint64_t{0xFF} << 8 * i;
        }
    }

    std::array<NumberKind, kindCount> kinds_{};
    std::array<std::string, kindCount> validMessages_;
    std::vector<KindsOfLength> byLength_;
    const NumberKind* toldInOldForm_ = nullptr;
    std::vector<const NumberKind*> keys_;
    std::vector<KindsOfLength> hyphenatedByLength_;
    const NumberKind* hyphenatedInOldForm_ = nullptr;
};

const KindTable kindTable;

} // namespace

const std::span<const KindsOfLength> kindsByLength = kindTable.byLength();
const NumberKind* const toldInOldForm = kindTable.toldInOldForm();
const std::span<const KindsOfLength> hyphenatedByLength = kindTable.hyphenatedByLength();
const NumberKind* const hyphenatedInOldForm = kindTable.hyphenatedInOldForm();

std::span<const NumberKind> numberKinds() noexcept
{
    return kindTable.kinds();
}

const NumberKind* kindNamed(std::string_view name) noexcept
{
    return rowNamed(kindTable.kinds(), name);
}

const KindForm* formNamed(const NumberKind& kind, std::string_view name) noexcept
{
    for (const KindForm& form : kind.forms)
        if (form.name == name)
            return &form;
    return nullptr;
}

std::size_t checkCharacterCount(const NumberKind& kind) noexcept
{
    if (kind.dataOfAi == nullptr)
        return 1;
    std::size_t count = 0;
    for (const gs1::DataComponent& part : kind.dataOfAi->components)
        count += hasLinter(part, "csum") ? 1 : hasLinter(part, "csumalpha") ? 2 : 0;
    return count;
}

const NumberKind* kindOfNumber(std::string_view characters) noexcept
{
    const std::size_t length = characters.size();
    if (length == 0)
        return nullptr;
    if (toldInOldForm != nullptr && characters.front() == toldInOldForm->oldForm.letter)
        return toldInOldForm;
    if (length >= kindsByLength.size())
        return nullptr;
    const KindsOfLength& kinds = kindsByLength[length];
    if (kinds.byLastX != nullptr && characters.back() == 'X')
        return kinds.byLastX;
    if (kinds.byPrefix != nullptr && kinds.beginsWithPrefix(characters))
        return kinds.byPrefix;
    return kinds.kind;
}

std::size_t bodyLengthOf(const NumberKind& kind, std::string_view characters, bool withCheck) noexcept
{
    if (inOldForm(kind, characters))
        return kind.bodyLength - kind.oldForm.standsFor.size() + 1;
    const std::size_t given = characters.size() - (withCheck && !characters.empty() ? 1 : 0);
    for (const std::size_t length : kind.shorterBodies)
        if (given == length)
            return length;
    return kind.bodyLength;
}

bool hasLengthOf(const NumberKind& kind, std::string_view characters, bool withCheck) noexcept
{
    return characters.size() == bodyLengthOf(kind, characters, withCheck) + (withCheck ? 1 : 0);
}

CharacterFault formFaultOf(const NumberKind& kind, std::string_view characters)
{
    const PrefixRule& prefix = kind.prefix;
    if (!inOldForm(kind, characters)) {
        const bool begins = prefix.begins.empty()
                            || std::any_of(prefix.begins.begin(), prefix.begins.end(),
                                           [characters](std::string_view one) { return beginsWith(characters, one); });
        if (!begins)
            return {FaultCode::form, 0, std::min(prefix.begins.front().size(), characters.size()),
                    std::string(prefix.whenNot)};
        if (!prefix.notBegins.empty() && beginsWith(characters, prefix.notBegins))
            return {FaultCode::form, 0, prefix.notBegins.size(), std::string(prefix.whenExcluded)};
    }
    return kind.other.whyNot(characters);
}

char checkCharacterOf(const NumberKind& kind, std::string_view body) noexcept
{
    if (kind.checkOfOtherForm != nullptr)
        return kind.checkOfOtherForm(body);
    if (inOldForm(kind, body)) {
        // The letter counts as the digits it stands for.
        constexpr std::size_t longest = 32;
        const std::string_view prefix = kind.oldForm.standsFor;
        if (prefix.size() + body.size() - 1 > longest)
            return '?';
        char digits[longest];
        prefix.copy(digits, prefix.size());
        body.substr(1).copy(digits + prefix.size(), body.size() - 1);
        return checkCharacter(std::string_view(digits, prefix.size() + body.size() - 1), kind.check);
    }
    return checkCharacter(body, kind.check);
}

bool isNumberOf(const NumberKind& kind, std::string_view characters) noexcept
{
    if (kind.dataOfAi != nullptr || !hasLengthOf(kind, characters, true) || !fitsFormOf(kind, characters))
        return false;
    const std::string_view body = characters.substr(0, characters.size() - 1);
    return allDigits(inOldForm(kind, body) ? body.substr(1) : body)
           && checkCharacterOf(kind, body) == characters.back();
}

const std::string& kindNames()
{
    static const std::string names = [] {
        std::string text;
        for (const NumberKind& kind : kindTable.kinds()) {
            if (!text.empty())
                text += ", ";
            text += kind.name;
        }
        return text;
    }();
    return names;
}

const std::string& completeLengths()
{
    static const std::string lengths = [] {
        std::vector<std::string> told;
        for (const std::size_t length : kindTable.lengthsTold())
            told.push_back(std::to_string(length) + " (" + std::string(kindsByLength[length].kind->label) + ")");
        return listed(told, "or");
    }();
    return lengths;
}

const std::string& hyphenatedLengths()
{
    static const std::string lengths = [] {
        std::vector<std::string> numbers;
        for (std::size_t length = 0; length < hyphenatedByLength.size(); ++length) {
            const KindsOfLength& kinds = hyphenatedByLength[length];
            std::vector<std::string> labels;
            for (const NumberKind* kind : {kinds.kind, kinds.byPrefix})
                if (kind != nullptr)
                    labels.emplace_back(kind->label);
            if (!labels.empty())
                numbers.push_back(std::to_string(length) + " (" + listed(labels, "or") + ")");
        }
        if (const NumberKind* old = hyphenatedInOldForm) {
            const std::size_t digits = old->bodyLength - old->oldForm.standsFor.size() + 1;
            numbers.push_back(std::string(1, old->oldForm.letter) + " and " + std::to_string(digits) + " ("
                              + std::string(old->label) + ")");
        }
        return listed(numbers, "or");
    }();
    return lengths;
}

const std::string& kindsTakingAddOn()
{
    static const std::string labels = [] {
        std::vector<const NumberKind*> takers;
        for (const NumberKind& kind : kindTable.kinds())
            if (takesAddOn(kind))
                takers.push_back(&kind);
        std::sort(takers.begin(), takers.end(),
                  [](const NumberKind* a, const NumberKind* b) { return a->addOnPlace < b->addOnPlace; });
        std::vector<std::string> names;
        for (const NumberKind* kind : takers)
            names.emplace_back(kind->label);
        return listed(names, "and");
    }();
    return labels;
}

const NumberKind* keyKindOfLength(std::size_t length) noexcept
{
    for (const NumberKind* kind : kindTable.keys())
        if (kind->bodyLength + 1 == length)
            return kind;
    return nullptr;
}

std::span<const NumberKind* const> keyKinds() noexcept
{
    return kindTable.keys();
}

std::string_view keyName(const NumberKind& kind) noexcept
{
    return kind.ais.empty() ? kind.label : gs1::findAi(kind.ais.front())->title;
}

} // namespace fendrilux
