/* libfendrilux's C API: check digits, GS1 element strings and barcodes for
 * C and for other languages' foreign function interfaces.
 *
 * Every string is UTF-8. A value is given with its length in bytes, so it
 * may hold any byte; a name (a kind, a conversion, an option) is a
 * NUL-terminated string. NULL stands for the empty value or name. Every string
 * the library gives is NUL-terminated too, and its length is given where
 * the caller asks for it.
 *
 * What the library gives belongs to the caller: a result until
 * fendrilux_result_free, a picture's bytes until fendrilux_free. A function
 * that gives a result answers NULL only when it could not answer at all:
 * when memory ran out. Every function may be called from several threads at
 * once; an options object may be read by several at once, but set by one.
 * Nothing is kept between calls. */
#ifndef FENDRILUX_H
#define FENDRILUX_H

#include <stddef.h>

/* The library's own functions, the only symbols the shared library
 * exports. A caller needs no dllimport on Windows: functions are reached
 * through the import library's stubs, and so the same header serves a
 * static link. */
#if defined(_WIN32)
#if defined(FENDRILUX_BUILDING_DLL)
#define FENDRILUX_API __declspec(dllexport)
#else
#define FENDRILUX_API
#endif
#elif defined(__GNUC__)
#define FENDRILUX_API __attribute__((visibility("default")))
#else
#define FENDRILUX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What is wrong with a value, as fendrilux_result_fault gives it. The
 * numbers stay as they are; new ones are added at the end. */
enum fendrilux_fault {
    FENDRILUX_FAULT_NONE = 0,
    FENDRILUX_FAULT_EMPTY = 1,        /* no value, or nothing in it but blanks and hyphens */
    FENDRILUX_FAULT_CHARACTER = 2,    /* a character the value may not hold there */
    FENDRILUX_FAULT_LENGTH = 3,       /* a length the kind or the symbol does not have */
    FENDRILUX_FAULT_CHECK_DIGIT = 4,  /* a wrong check character */
    FENDRILUX_FAULT_FORM = 5,         /* what the kind asks of its digits: a prefix, a number system, ... */
    FENDRILUX_FAULT_ADD_ON = 6,       /* an add-on of a wrong length, or after a number that takes none */
    FENDRILUX_FAULT_RANGE = 7,        /* a number outside the ranges that are assigned */
    FENDRILUX_FAULT_AI = 8,           /* a GS1 AI that is not known, or its data */
    FENDRILUX_FAULT_ASSOCIATION = 9,  /* an AI given twice with other data, or one another needs or excludes */
    FENDRILUX_FAULT_URI = 10,         /* a Digital Link URI's syntax, path or percent-encoding */
    FENDRILUX_FAULT_CONVERSION = 11,  /* a number with no result of the form asked for */
    FENDRILUX_FAULT_SYMBOL = 12,      /* a symbol that does not draw the value */
    FENDRILUX_FAULT_CAPACITY = 13,    /* more than the symbol holds */
    FENDRILUX_FAULT_DIMENSION = 14,   /* an X-dimension outside the symbol's range, or no whole pixels for it */
    FENDRILUX_FAULT_OPTION = 15,      /* an option with a wrong value, or one that contradicts another */
    FENDRILUX_FAULT_NAME = 16,        /* a kind, conversion, symbol, format or option that is not known */
    FENDRILUX_FAULT_UNWRITTEN = 17    /* a valid value whose picture could not be written */
};

/* The library's version, "1.0.0": the number fendrilux-cli --version
 * gives. */
FENDRILUX_API const char *fendrilux_version(void);

/* What an operation answers for one value. */
typedef struct fendrilux_result fendrilux_result;

/* The commands of fendrilux-cli, for one value each; their texts are those
 * of the command's output line for the same value.
 *
 * check: a complete number of the kind `kind` names ("ean13", "issn", in
 * any case); with NULL or "", of the kind its length and form tell, or a
 * GS1 element string or Digital Link URI. */
FENDRILUX_API fendrilux_result *fendrilux_check(const char *value, size_t length, const char *kind);
/* complete: a number of the kind `kind` names, without its check
 * character, followed by it. */
FENDRILUX_API fendrilux_result *fendrilux_complete(const char *kind, const char *value, size_t length);
/* convert: the value checked as the kind FROM names and converted to TO
 * ("upce", "upca"; "element", "dl"), with the conversions' settings at
 * their defaults. */
FENDRILUX_API fendrilux_result *fendrilux_convert(const char *from, const char *to, const char *value,
                                                  size_t length);
/* convert with the settings of convert's options: `variant`, the two
 * digits after an ISSN's seven in its EAN-13 (issn ean13; NULL for "00"),
 * and `domain`, where a Digital Link URI begins (element dl; NULL for
 * "https://id.gs1.org"). A conversion uses only its own setting. */
FENDRILUX_API fendrilux_result *fendrilux_convert_with(const char *from, const char *to, const char *value,
                                                       size_t length, const char *variant, const char *domain);
/* hyphenate: an ISBN, ISMN or ISSN with its hyphens. */
FENDRILUX_API fendrilux_result *fendrilux_hyphenate(const char *value, size_t length);

/* 1 when the value was taken, 0 when not (and for NULL). */
FENDRILUX_API int fendrilux_result_valid(const fendrilux_result *r);
/* The output line's second field: the completed, checked, converted or
 * hyphenated number, an element string in its human form, or for a
 * picture the name its file takes in a folder ("4006381333931.svg").
 * NULL when the value is invalid, where the line says "invalid". */
FENDRILUX_API const char *fendrilux_result_text(const fendrilux_result *r, size_t *length);
/* The output line's third field: what the value is ("valid EAN-13"), or
 * what is wrong with it. NULL only for a NULL result. */
FENDRILUX_API const char *fendrilux_result_message(const fendrilux_result *r, size_t *length);
/* complete isbn's other result, the ISBN-10's EAN-13, which its line
 * gives in a field of its own before the message; NULL for any other
 * result, and for an invalid value. */
FENDRILUX_API const char *fendrilux_result_book_ean(const fendrilux_result *r, size_t *length);
/* FENDRILUX_FAULT_NONE for a valid value, or what is wrong with it, with
 * where in the value (in bytes from 0) and how many bytes it takes where
 * asked; a length of 0 says the value as a whole. */
FENDRILUX_API int fendrilux_result_fault(const fendrilux_result *r, size_t *position, size_t *length);
/* Frees a result and its texts; NULL is nothing to free. */
FENDRILUX_API void fendrilux_result_free(fendrilux_result *r);

/* GS1 element strings, "(01)09506000134352(10)ABC", and Digital Link URIs,
 * "https://id.gs1.org/01/09506000134352/10/ABC", told apart by their
 * beginning as check tells them: the value read and checked. Its texts
 * are check's for it, and its elements are found one by one below. */
FENDRILUX_API fendrilux_result *fendrilux_gs1_read(const char *value, size_t length);
/* How many elements a result of fendrilux_gs1_read holds: 0 for an
 * invalid one and for any other result. */
FENDRILUX_API size_t fendrilux_result_element_count(const fendrilux_result *r);
/* The `index`th element, in the order given, from 0: its AI ("01"), with
 * its data (and the data's length) and the AI's title ("GTIN") where
 * asked; NULL past the last. */
FENDRILUX_API const char *fendrilux_result_element(const fendrilux_result *r, size_t index, const char **data,
                                                   size_t *data_length, const char **title);

/* The kinds of number that check takes, in the order of the help, from 0:
 * the `index`th's name ("ean13"), with its label ("EAN-13"), the characters
 * it has before its check characters (the most it may have) and how many
 * check characters it has, where asked: 1, 2 for a GMN, 0 for a key without
 * one, which complete refuses. NULL past the last. The texts stay for as
 * long as the library is loaded. */
FENDRILUX_API const char *fendrilux_kind(size_t index, const char **label, size_t *digits,
                                         size_t *check_characters);
/* The picture formats, from 0: "svg", "png"; NULL past the last. */
FENDRILUX_API const char *fendrilux_format(size_t index);

/* The barcode command's options, set by their long names: "symbol",
 * "module", "dpi", "ecc", "domain", "variant", "format", "rotate" (0, 90,
 * 180 or 270 degrees clockwise), and the flags "no-text" and "marks" with a
 * NULL or empty value. */
typedef struct fendrilux_options fendrilux_options;
/* NULL when memory ran out. */
FENDRILUX_API fendrilux_options *fendrilux_options_new(void);
/* 0 when the option is taken; otherwise the fault's code (an option not
 * known, a value it cannot take, the option set before to another value),
 * and fendrilux_options_message says why; -1 when memory ran out or `o` is
 * NULL. A refused option leaves the others as they were. */
FENDRILUX_API int fendrilux_options_set(fendrilux_options *o, const char *name, const char *value);
/* Why the last fendrilux_options_set refused, as fendrilux-cli barcode
 * says it; NULL after one that was taken. */
FENDRILUX_API const char *fendrilux_options_message(const fendrilux_options *o, size_t *length);
FENDRILUX_API void fendrilux_options_free(fendrilux_options *o);

/* One picture in memory, in a format of fendrilux_format ("svg", "png";
 * NULL for the options' format, or SVG), with the options `o` (NULL for
 * none): the result says what it shows, or why there is none. A valid
 * result's picture is put in *data, `*size` bytes, for fendrilux_free;
 * otherwise *data is NULL and *size 0. `data` and `size` may be NULL for
 * the result alone. */
FENDRILUX_API fendrilux_result *fendrilux_barcode(const char *value, size_t length, const char *format,
                                                  const fendrilux_options *o, unsigned char **data, size_t *size);

/* Frees what the library allocated for the caller (a picture's bytes);
 * NULL is nothing to free. */
FENDRILUX_API void fendrilux_free(void *p);

#ifdef __cplusplus
}
#endif

#endif /* FENDRILUX_H */
