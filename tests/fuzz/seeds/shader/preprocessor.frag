#line 4000000000 7
#define A(x) A(x) + x
#define B B
#if 1 / 0
#endif
#extension GL_ARB_nothing : require
#pragma optimize(off)
/* unterminated
