#pragma once

// The LAPACK routines that the numerics use, called through these functions so that every caller also links our
// error handler: an invalid argument becomes the line "<ROUTINE>: parameter <n> not correct!" on the error stack and
// a negative result, instead of the end of the program. A routine that is needed elsewhere is added here, not
// declared where it is used.
//
// Matrices are column-major for LAPACK: a matrix stored row by row with `lda` cells per row is, to LAPACK, its
// transpose. Each function returns LAPACK's INFO: 0 on success, -i when argument i is wrong, else as the routine says.
// The iterative routines (eigenvalues and singular values) refuse a matrix with an infinity or a NaN in what they
// read, on which they would not end: the result is then -i for the matrix argument i, with a line on the error stack.

/// Eigenvalues (ascending into `w`) and, for jobz 'V', eigenvectors (in `a`) of a symmetric matrix. A workspace query
/// (lwork -1) leaves the optimal size in work[0].
int NUMlapack_dsyev(char jobz, char uplo, long n, double *a, long lda, double *w, double *work, long lwork);

/// Singular value decomposition a = u diag(s) vt of an m x n matrix; s gets min(m, n) values, non-increasing.
int NUMlapack_dgesvd(char jobu, char jobvt, long m, long n, double *a, long lda, double *s, double *u, long ldu,
                     double *vt, long ldvt, double *work, long lwork);

/// The generalised singular value decomposition of the m x n matrix a and the p x n matrix b: a = U Σ1 [0 R] Qᵀ,
/// b = V Σ2 [0 R] Qᵀ, with k + l the effective rank of [a; b]. With jobu and jobv 'N', u and v are not referenced
/// (ldu and ldv must still be at least 1). R (k + l square, upper triangular) is left in a and, when m < k + l,
/// partly in b; alpha and beta (n) hold the pairs (C, S). A workspace query (lwork -1) leaves the optimal size in
/// work[0]; iwork holds n integers.
int NUMlapack_dggsvd3(char jobu, char jobv, char jobq, long m, long n, long p, long &k, long &l, double *a, long lda,
                      double *b, long ldb, double *alpha, double *beta, double *u, long ldu, double *v, long ldv,
                      double *q, long ldq, double *work, long lwork, int *iwork);

/// Cholesky factorisation of a symmetric positive-definite matrix, in place, unblocked. INFO k > 0: the leading
/// minor of order k is not positive definite.
int NUMlapack_dpotf2(char uplo, long n, double *a, long lda);

/// Inverse of a triangular matrix, in place. INFO k > 0: the diagonal element k is zero.
int NUMlapack_dtrtri(char uplo, char diag, long n, double *a, long lda);

/// Eigenvalues (wr + i wi) and, for job 'S', the Schur form of an upper Hessenberg matrix h of order n, whose rows
/// and columns outside ilo..ihi are already triangular. With compz 'N' the Schur vectors z are not referenced (ldz
/// must still be at least 1). A workspace query (lwork -1) leaves the optimal size in work[0]. INFO i > 0: the
/// eigenvalues i + 1..n have converged, the others not.
int NUMlapack_dhseqr(char job, char compz, long n, long ilo, long ihi, double *h, long ldh, double *wr, double *wi,
                     double *z, long ldz, double *work, long lwork);

/// Eigenvalues (wr + i wi) and, for jobvl or jobvr 'V', left or right eigenvectors of a general n x n matrix, which is
/// overwritten. Without eigenvectors vl and vr are not referenced (ldvl and ldvr must still be at least 1). A workspace
/// query (lwork -1) leaves the optimal size in work[0]. INFO i > 0: the QR algorithm failed, eigenvalues i + 1..n
/// have converged.
int NUMlapack_dgeev(char jobvl, char jobvr, long n, double *a, long lda, double *wr, double *wi, double *vl, long ldvl,
                    double *vr, long ldvr, double *work, long lwork);

/// A machine parameter of double precision, selected by its initial: 'E' epsilon, 'S' safe minimum, 'B' base, 'P'
/// precision, 'N' digits of the mantissa, 'R' rounding, 'M' minimum exponent, 'U' underflow threshold, 'L' largest
/// exponent, 'O' overflow threshold.
double NUMlapack_dlamch(char cmach);

/// The BLAS rank-k update c = alpha a aᵀ + beta c (trans 'N', a is n x k) or c = alpha aᵀ a + beta c (trans 'T', a is
/// k x n) of the uplo ('U' or 'L') triangle of the symmetric n x n matrix c; the other triangle is not referenced.
void NUMblas_dsyrk(char uplo, char trans, long n, long k, double alpha, const double *a, long lda, double beta,
                   double *c, long ldc);
