/* A caller in C: the header compiles as C99 without a warning, and a few
 * answers come back through it as a C program gets them. */
#include "fendrilux.h"

#include <string.h>

/* 0 when every answer is the one expected, or the number of the first
 * that is not. */
int c_caller_answers(void)
{
    size_t length = 0;
    const char *text;
    unsigned char *picture = NULL;
    size_t size = 0;
    int answer = 0;
    fendrilux_options *options;
    fendrilux_result *result = fendrilux_complete("ean13", "400638133393", 12);

    text = fendrilux_result_text(result, &length);
    if (text == NULL || length != 13 || strcmp(text, "4006381333931") != 0)
        answer = 1;
    fendrilux_result_free(result);

    result = fendrilux_check("4006381333932", 13, NULL);
    if (answer == 0 && (fendrilux_result_valid(result) != 0 || fendrilux_result_text(result, NULL) != NULL ||
                        fendrilux_result_message(result, &length) == NULL || length == 0))
        answer = 2;
    fendrilux_result_free(result);

    options = fendrilux_options_new();
    if (answer == 0 && (options == NULL || fendrilux_options_set(options, "no-text", NULL) != 0 ||
                        fendrilux_options_set(options, "dpi", "seven") != FENDRILUX_FAULT_OPTION))
        answer = 3;
    result = fendrilux_barcode("96385074", 8, "png", options, &picture, &size);
    if (answer == 0 && (picture == NULL || size < 8 || memcmp(picture, "\x89PNG", 4) != 0))
        answer = 4;
    fendrilux_free(picture);
    fendrilux_result_free(result);
    fendrilux_options_free(options);
    return answer;
}
