/*
 * Hands matrices with long sizes to the Fortran LAPACK and BLAS routines and brings their status
 * back. A wrapper first narrows its sizes to int; the eigenvalue and singular value wrappers then
 * scan their input for infinities and NaNs, and only after that is the Fortran routine called. A
 * call that merely asks for the workspace size goes past the scan. Wrong arguments that the
 * library itself detects arrive in xerbla_, which it finds by link name, so both kinds of refusal
 * end up on the same error stack.
 */
#include "sys/num/Lapack.h"

#include "sys/melder/Error.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <string>

// The Fortran routines: every argument by address, and the length of each text argument appended.
extern "C" {
void dsyev_(const char *jobz, const char *uplo, const int *n, double *a, const int *lda, double *w, double *work,
            const int *lwork, int *info, size_t jobzLength, size_t uploLength);
void dgesvd_(const char *jobu, const char *jobvt, const int *m, const int *n, double *a, const int *lda, double *s,
             double *u, const int *ldu, double *vt, const int *ldvt, double *work, const int *lwork, int *info,
             size_t jobuLength, size_t jobvtLength);
void dggsvd3_(const char *jobu, const char *jobv, const char *jobq, const int *m, const int *n, const int *p, int *k,
              int *l, double *a, const int *lda, double *b, const int *ldb, double *alpha, double *beta, double *u,
              const int *ldu, double *v, const int *ldv, double *q, const int *ldq, double *work, const int *lwork,
              int *iwork, int *info, size_t jobuLength, size_t jobvLength, size_t jobqLength);
void dpotf2_(const char *uplo, const int *n, double *a, const int *lda, int *info, size_t uploLength);
void dtrtri_(const char *uplo, const char *diag, const int *n, double *a, const int *lda, int *info, size_t uploLength,
             size_t diagLength);
void dhseqr_(const char *job, const char *compz, const int *n, const int *ilo, const int *ihi, double *h,
             const int *ldh, double *wr, double *wi, double *z, const int *ldz, double *work, const int *lwork,
             int *info, size_t jobLength, size_t compzLength);
void dgeev_(const char *jobvl, const char *jobvr, const int *n, double *a, const int *lda, double *wr, double *wi,
            double *vl, const int *ldvl, double *vr, const int *ldvr, double *work, const int *lwork, int *info,
            size_t jobvlLength, size_t jobvrLength);
double dlamch_(const char *cmach, size_t cmachLength);
void dsyrk_(const char *uplo, const char *trans, const int *n, const int *k, const double *alpha, const double *a,
            const int *lda, const double *beta, double *c, const int *ldc, size_t uploLength, size_t transLength);

/// Replaces LAPACK's own handler, which would stop the program.
void xerbla_(const char *routine, const int *info, size_t routineLength);
}

// Because this returns, the routine that called it returns as well, with info still holding minus
// the number of the wrong argument. Name and parameter list must stay as the Fortran side calls
// them.
void xerbla_(const char *routine, const int *info, size_t routineLength) {
    // A Fortran text has no terminating null, so the passed length must bound the copy.
    std::string name(routine, routineLength);
    // Cuts the blanks that pad the name: "DSYEV " becomes "DSYEV". For a name of blanks alone,
    // npos + 1 wraps to 0 and the whole string goes.
    name.erase(name.find_last_not_of(' ') + 1);
    (void)Melder_error("{}: parameter {} not correct!", name, *info);
}

namespace {

// LAPACK counts in 32 bits; a side or a workspace beyond that is a programming error here.
int lapackInteger(long value) {
    // The check has to come before the cast, which would otherwise silently change a large size.
    // Negative values pass, as the -1 of a workspace query must.
    Melder_assert(value >= INT_MIN && value <= INT_MAX);
    return static_cast<int>(value);
}

/// Whether the rows `firstRow(j)..lastRow(j)` of every column j of the column-major matrix a (with lda cells per
/// column) are finite. The iterative routines do not end on an infinity or a NaN, so they never get one: false with
/// the routine's name on the error stack.
template <class FirstRow, class LastRow>
bool isFinite(const char *routine, long n, const double *a, long lda, FirstRow firstRow, LastRow lastRow) {
    // Row i of column j lies at j * lda + i, computed in long: with lda 4, row 1 of column 2 is
    // a[9]. Cells between the last row and lda are padding and are not looked at. Without columns
    // the answer is true.
    for (long j = 0; j < n; j++)
        for (long i = firstRow(j); i <= lastRow(j); i++)
            if (!std::isfinite(a[j * lda + i]))
                return Melder_error("{}: the matrix has a value that is not a finite number.", routine);
    return true;
}

// The whole m x n matrix: each column is scanned from row 0 to m - 1, so with m = 0 no cell is
// read.
bool isFinite(const char *routine, long m, long n, const double *a, long lda) {
    return isFinite(
        routine, n, a, lda, [](long) { return 0L; }, [m](long) { return m - 1; });
}

/// The triangle of a symmetric matrix that the routine reads.
bool isFiniteTriangle(const char *routine, char uplo, long n, const double *a, long lda) {
    // For n = 3, column 1 is scanned in rows 0..1 for 'U' and in rows 1..2 for 'L'. The other
    // triangle may hold anything, as it does not lead to a refusal. The triangles are LAPACK's:
    // for a matrix stored row by row, 'U' is the lower one.
    if (uplo == 'U' || uplo == 'u')
        return isFinite(
            routine, n, a, lda, [](long) { return 0L; }, [](long j) { return j; });
    // Any letter other than U lands here; whether it is a valid one is left to the routine, which
    // checks its own arguments.
    return isFinite(
        routine, n, a, lda, [](long j) { return j; }, [n](long) { return n - 1; });
}

// The lwork with which LAPACK only computes the best workspace size. The matrix is not used then,
// so the wrappers do not scan it and the caller need not have filled it yet.
constexpr long workspaceQuery = -1;

}  // namespace

int NUMlapack_dsyev(char jobz, char uplo, long n, double *a, long lda, double *w, double *work, long lwork) {
    const int n_ = lapackInteger(n), lda_ = lapackInteger(lda), lwork_ = lapackInteger(lwork);
    // The scan must precede the call, since dsyev_ overwrites a. The result -4 follows LAPACK's
    // own convention, a being its fourth argument.
    if (lwork != workspaceQuery && !isFiniteTriangle("DSYEV", uplo, n, a, lda))
        return -4;
    int info = 0;
    // The two trailing ones are the lengths of jobz and uplo, which Fortran expects by value after
    // all other arguments.
    dsyev_(&jobz, &uplo, &n_, a, &lda_, w, work, &lwork_, &info, 1, 1);
    return info;
}

int NUMlapack_dgesvd(char jobu, char jobvt, long m, long n, double *a, long lda, double *s, double *u, long ldu,
                     double *vt, long ldvt, double *work, long lwork) {
    // For a matrix stored row by row, m is the number of cells per row and n the number of rows.
    // LAPACK then decomposes the transpose, so u and vt change roles: if aᵀ = u diag(s) vt, then a
    // = vtᵀ diag(s) uᵀ.
    const int m_ = lapackInteger(m), n_ = lapackInteger(n), lda_ = lapackInteger(lda), ldu_ = lapackInteger(ldu),
              ldvt_ = lapackInteger(ldvt), lwork_ = lapackInteger(lwork);
    // Here a is the fifth argument, hence -5.
    if (lwork != workspaceQuery && !isFinite("DGESVD", m, n, a, lda))
        return -5;
    int info = 0;
    dgesvd_(&jobu, &jobvt, &m_, &n_, a, &lda_, s, u, &ldu_, vt, &ldvt_, work, &lwork_, &info, 1, 1);
    return info;
}

int NUMlapack_dggsvd3(char jobu, char jobv, char jobq, long m, long n, long p, long &k, long &l, double *a, long lda,
                      double *b, long ldb, double *alpha, double *beta, double *u, long ldu, double *v, long ldv,
                      double *q, long ldq, double *work, long lwork, int *iwork) {
    const int m_ = lapackInteger(m), n_ = lapackInteger(n), p_ = lapackInteger(p), lda_ = lapackInteger(lda),
              ldb_ = lapackInteger(ldb), ldu_ = lapackInteger(ldu), ldv_ = lapackInteger(ldv),
              ldq_ = lapackInteger(ldq), lwork_ = lapackInteger(lwork);
    // Both matrices have n columns, but a has m rows and b has p. On this return k and l keep the
    // values the caller gave them.
    if (lwork != workspaceQuery && (!isFinite("DGGSVD3", m, n, a, lda) || !isFinite("DGGSVD3", p, n, b, ldb)))
        return -9;
    // LAPACK writes k and l as 32-bit integers, so it gets int variables of its own; the address
    // of the caller's long would not fit.
    int k_ = 0, l_ = 0, info = 0;
    dggsvd3_(&jobu, &jobv, &jobq, &m_, &n_, &p_, &k_, &l_, a, &lda_, b, &ldb_, alpha, beta, u, &ldu_, v, &ldv_, q,
             &ldq_, work, &lwork_, iwork, &info, 1, 1, 1);
    // Copied whatever info says, so after a failed call or a workspace query k and l hold no rank,
    // and the caller must look at the result first.
    k = k_;
    l = l_;
    return info;
}

int NUMlapack_dpotf2(char uplo, long n, double *a, long lda) {
    // No scan for infinities and NaNs is made, because this factorisation takes a fixed number of
    // steps and ends on any input. When it stops with a positive info, part of the triangle has
    // already been overwritten.
    const int n_ = lapackInteger(n), lda_ = lapackInteger(lda);
    int info = 0;
    dpotf2_(&uplo, &n_, a, &lda_, &info, 1);
    return info;
}

int NUMlapack_dtrtri(char uplo, char diag, long n, double *a, long lda) {
    // Also a fixed number of steps, so there is no scan. With diag 'U' the diagonal is taken to be
    // ones and is not read.
    const int n_ = lapackInteger(n), lda_ = lapackInteger(lda);
    int info = 0;
    dtrtri_(&uplo, &diag, &n_, a, &lda_, &info, 1, 1);
    return info;
}

int NUMlapack_dhseqr(char job, char compz, long n, long ilo, long ihi, double *h, long ldh, double *wr, double *wi,
                     double *z, long ldz, double *work, long lwork) {
    const int n_ = lapackInteger(n), ilo_ = lapackInteger(ilo), ihi_ = lapackInteger(ihi), ldh_ = lapackInteger(ldh),
              ldz_ = lapackInteger(ldz), lwork_ = lapackInteger(lwork);
    // The scan covers the full square, so the cells below the subdiagonal must hold finite numbers
    // too, although they are no part of a Hessenberg matrix.
    if (lwork != workspaceQuery && !isFinite("DHSEQR", n, n, h, ldh))
        return -6;
    int info = 0;
    dhseqr_(&job, &compz, &n_, &ilo_, &ihi_, h, &ldh_, wr, wi, z, &ldz_, work, &lwork_, &info, 1, 1);
    return info;
}

int NUMlapack_dgeev(char jobvl, char jobvr, long n, double *a, long lda, double *wr, double *wi, double *vl, long ldvl,
                    double *vr, long ldvr, double *work, long lwork) {
    const int n_ = lapackInteger(n), lda_ = lapackInteger(lda), ldvl_ = lapackInteger(ldvl),
              ldvr_ = lapackInteger(ldvr), lwork_ = lapackInteger(lwork);
    // A general matrix has no unused triangle, so all n x n cells are scanned, before dgeev_
    // overwrites them.
    if (lwork != workspaceQuery && !isFinite("DGEEV", n, n, a, lda))
        return -4;
    int info = 0;
    dgeev_(&jobvl, &jobvr, &n_, a, &lda_, wr, wi, vl, &ldvl_, vr, &ldvr_, work, &lwork_, &info, 1, 1);
    return info;
}

double NUMlapack_dlamch(char cmach) {
    // The letter goes by address like any Fortran argument, followed by its length.
    return dlamch_(&cmach, 1);
}

void NUMblas_dsyrk(char uplo, char trans, long n, long k, double alpha, const double *a, long lda, double beta,
                   double *c, long ldc) {
    const int n_ = lapackInteger(n), k_ = lapackInteger(k), lda_ = lapackInteger(lda), ldc_ = lapackInteger(ldc);
    // The BLAS routine has no info argument. A wrong argument shows only as the line that xerbla_
    // puts on the error stack, and c is then left as it was.
    dsyrk_(&uplo, &trans, &n_, &k_, &alpha, a, &lda_, &beta, c, &ldc_, 1, 1);
}
