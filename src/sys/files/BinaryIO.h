#pragma once

// Numbers and texts in binary files. A name says the kind (signed i, unsigned u, real r, complex c, enumerated e,
// string s) and the width in bytes; the byte order is big-endian unless the name ends in LE. Writers keep the low bytes
// of an integer. Readers do not report the end of the file: ask `feof` after reading. A value read past the end has
// zeros for its missing bytes, except that the one-byte readers give what the C library gives there: `bingetu1` 255,
// `bingeti1` -1.

#include <complex>
#include <cstdio>
#include <string>
#include <string_view>

struct Enumeration;

int bingeti1(FILE *stream);
int bingetu1(FILE *stream);
int bingeti2(FILE *stream);
int bingetu2(FILE *stream);
long bingeti3(FILE *stream);
long bingeti4(FILE *stream);
long bingetu4(FILE *stream);
int bingeti2LE(FILE *stream);
int bingetu2LE(FILE *stream);
long bingeti3LE(FILE *stream);
long bingeti4LE(FILE *stream);
long bingetu4LE(FILE *stream);

void binputi1(long value, FILE *stream);
void binputu1(long value, FILE *stream);
void binputi2(long value, FILE *stream);
void binputu2(long value, FILE *stream);
void binputi3(long value, FILE *stream);
void binputi4(long value, FILE *stream);
void binputu4(long value, FILE *stream);
void binputi2LE(long value, FILE *stream);
void binputu2LE(long value, FILE *stream);
void binputi3LE(long value, FILE *stream);
void binputi4LE(long value, FILE *stream);
void binputu4LE(long value, FILE *stream);

/// A value of the enumerated type, as a signed byte. A value that is not one of the type's (a negative byte, the end of
/// the file, or above the largest) is returned as it is, after the message "(bingete1:) %d is not a value of enumerated
/// type "%s".", so the caller must test the error stack.
int bingete1(FILE *stream, const Enumeration &enumeration);
void binpute1(int value, FILE *stream);

// IEEE reals of 4, 8 and 10 bytes. NaN is read and written as infinity (a read keeps the sign bit), and -0 is written
// as +0. The readers are exact; `binputr8` and `binputr10` are exact for every finite double.
double bingetr4(FILE *stream);
double bingetr8(FILE *stream);
double bingetr10(FILE *stream);
std::complex<double> bingetc16(FILE *stream);
/// Truncates towards zero, so 0.1 becomes 3D CC CC CC; a magnitude of 2^128 or more becomes infinity.
void binputr4(double value, FILE *stream);
void binputr8(double value, FILE *stream);
void binputr10(double value, FILE *stream);
void binputc16(std::complex<double> value, FILE *stream);

// Texts after their length of 1, 2 or 4 bytes. Writers cut a text that the length cannot express: at 255, 65535 and
// 4294967295 bytes. A reader that meets the end of the file before the text is complete gives the empty text; the
// length in the file never makes it allocate more than the file holds.
std::string bingets1(FILE *stream);
std::string bingets2(FILE *stream);
std::string bingets4(FILE *stream);
void binputs1(std::string_view text, FILE *stream);
void binputs2(std::string_view text, FILE *stream);
void binputs4(std::string_view text, FILE *stream);
