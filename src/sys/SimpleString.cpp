/*
 * Defines the class records of the two one-value data classes and the functions that make such an
 * object and then fill it.
 */
#include "sys/SimpleString.h"

constinit const ClassRecord classSimpleDouble = ClassRecord::of<SimpleDouble, Data>();
constinit const ClassRecord classSimpleString = ClassRecord::of<SimpleString, Data>();

Owned<SimpleDouble> SimpleDouble_create(double number) {
    auto me = Data_new<SimpleDouble>();
    me->number = number;
    return me;
}

Owned<SimpleString> SimpleString_create(std::string text) {
    auto me = Data_new<SimpleString>();
    me->string = std::move(text);
    return me;
}
