/* wordcount.c: counts the words of its input,
   a word being a run of letters. */
#include <ctype.h>
#include <stdio.h>

#define MAX_LINE 1024 // longest line read at once

static int count_words(const char* line)
{
    int words = 0, inside = 0;
    for (const char* p = line; *p != '\0'; ++p) {
        if (isalpha((unsigned char)*p)) {
            words += !inside;
            inside = 1;
        } else {
            inside = 0;
        }
    }
    return words;
}

int main(void)
{
    char line[MAX_LINE];
    long total = 0;
    while (fgets(line, sizeof line, stdin)) {
        total += count_words(line);
    }
    printf("%ld words\n", total);
    return 0;
}
