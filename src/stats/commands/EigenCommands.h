#pragma once

// The commands of every eigen-structure (PCA and Discriminant) and those of principal-component analysis.

#include "sys/Thing.h"

/// "Draw eigenvalues...", the hidden "Draw eigenvalues (scree)..." and "Draw eigenvector..." for `klas`.
void lirbo_Eigen_addDrawCommands(const ClassRecord &klas);
/// The eigenvalue and eigenvector queries for one selected `klas`.
void lirbo_Eigen_addQueries(const ClassRecord &klas);
/// "Align eigenvectors" for one or more selected `klas`, which all flip towards the first.
void lirbo_Eigen_addAlignCommand(const ClassRecord &klas);
/// "Project" of one `klas` with one SSCP.
void lirbo_Eigen_addSSCPProjection(const ClassRecord &klas);
/// "Project..." of one `eigenClass` (PCA, Discriminant) with one `matrixClass` (a filter bank): each frame becomes its
/// principal scores; registered by the library that holds the matrix class.
void lirbo_Eigen_addProjectCommand(const ClassRecord &eigenClass, const ClassRecord &matrixClass);
/// The actions of a selected PCA and of a PCA with a Configuration, an SSCP, a TableOfReal or a Covariance.
void lirbo_PCA_addActions();
