// The statistics library's pages as its three page adders register them: the titles in their order, one author,
// dates of the form yyyymmdd, and every cited publication with a page of its own.

#include "StatsTest.h"

#include "stats/pages/ManualPages.h"

#include <regex>
#include <string>
#include <vector>

namespace {

/// The classes, commands and terms in the order of their titles, then the literature they cite; two pages share the
/// title of a publication that appeared in two parts.
const char *const toolsTitles[] = {
    "AffineTransform",
    "AffineTransform: Invert",
    "Band filtering in the frequency domain",
    "Bonferroni correction",
    "box plot",
    "BarkFilter",
    "Bootstrap",
    "Categories",
    "Categories: Difference",
    "Categories: To Confusion",
    "Categories: Append",
    "Categories: Edit",
    "CategoriesEditor",
    "CC",
    "CCA",
    "CCA: Get zero correlation probability...",
    "CCA & Correlation: To TableOfReal (loadings)",
    "CCA & TableOfReal: To TableOfReal (loadings)",
    "CCA & TableOfReal: To TableOfReal (scores)...",
    "Canonical correlation analysis",
    "CCA & TableOfReal: Predict...",
    "Chebyshev polynomials",
    "ChebyshevSeries",
    "ChebyshevSeries: To Polynomial",
    "ClassificationTable",
    "concentration ellipse",
    "confidence interval",
    "confidence level",
    "Confusion",
    "Confusion: Condense...",
    "Confusion: Get fraction correct",
    "Confusion: To TableOfReal (marginals)",
    "Correlation",
    "Correlation: Confidence intervals...",
    "Covariance",
    "Covariance: Difference",
    "Covariance: Get significance of one mean...",
    "Covariance: Get fraction variance...",
    "Covariance: Get significance of means difference...",
    "Covariance: Get significance of one variance...",
    "Covariance: Get significance of variance ratio...",
    "Covariance: To TableOfReal (random sampling)...",
    "Covariance & TableOfReal: Extract quantile range...",
    "Create ChebyshevSeries...",
    "Create ISpline...",
    "Create MSpline...",
    "Create Polynomial...",
    "Create LegendreSeries...",
    "Create Sound from gamma-tone...",
    "Create Sound from Shepard tone...",
    "Create formant table (Harkel & Vosby 1952)",
    "Create formant table (Tarm & Kestrum 1973)",
    "Create formant table (Dolvard 1985)",
    "Create TableOfReal (Tarm 1973)...",
    "Create TableOfReal (Kestrum 1973)...",
    "Create TableOfReal (Dolvard 1985)...",
    "Discriminant",
    "Discriminant analysis",
    "Discriminant: Draw sigma ellipses...",
    "Discriminant: Extract within-group SSCP...",
    "Discriminant: Extract pooled within-groups SSCP",
    "Discriminant: Get partial discrimination probability...",
    "Discriminant: Get contribution of component...",
    "Discriminant: Get Wilks' lambda...",
    "Discriminant: Get concentration ellipse area...",
    "Discriminant: Get confidence ellipse area...",
    "Discriminant & Pattern: To Categories...",
    "Discriminant & SSCP: Project",
    "Discriminant & TableOfReal: To ClassificationTable...",
    "Discriminant & TableOfReal: To Configuration...",
    "DTW",
    "DTW: Find path (band)...",
    "DTW: Find path (slopes)...",
    "DTW: Get maximum consecutive steps...",
    "DTW: Get time along path...",
    "DTW: Swap axes",
    "DTW: To Polygon (band)...",
    "DTW: To Polygon (slopes)...",
    "Eigen",
    "Eigen: Draw eigenvalues...",
    "Eigen: Draw eigenvector...",
    "Eigen: Get contribution of component...",
    "Eigen: Get cumulative contribution of components...",
    "Eigen: Get eigenvalue...",
    "Eigen: Get eigenvector element...",
    "Eigen & Matrix: Project...",
    "Eigen & SSCP: Project",
    "Eigen & TableOfReal: Project...",
    "equivalent rectangular bandwidth",
    "Excitations",
    "Excitations: Append",
    "Excitations: To Pattern...",
    "FilterBank: Draw filter functions...",
    "FilterBank: Draw frequency scales...",
    "FilterBank: Get frequency in Hertz...",
    "FilterBank: Get frequency in Bark...",
    "FilterBank: Get frequency in mel...",
    "FormantFilter",
    "gamma-tone",
    "generalized singular value decomposition",
    "invFisherQ",
    "fisherQ",
    "ISpline",
    "Jackknife",
    "Legendre polynomials",
    "LegendreSeries",
    "LegendreSeries: To Polynomial",
    "Matrix: Draw distribution...",
    "Matrix: Solve equation...",
    "MelFilter",
    "MelFilter: To MFCC...",
    "MSpline",
    "Pattern",
    "PCA",
    "PCA: Get fraction variance accounted for...",
    "PCA: Get eigenvalue...",
    "PCA: Get eigenvector element...",
    "PCA: Get equality of eigenvalues...",
    "PCA: Get number of components (VAF)...",
    "PCA: To TableOfReal (reconstruct 1)...",
    "PCA & Configuration: To TableOfReal (reconstruct)",
    "PCA & PCA: Get angle between pc1-pc2 planes",
    "PCA & PCA: To Procrustes...",
    "PCA & TableOfReal: To Configuration...",
    "PCA & TableOfReal: Get fraction variance...",
    "Polynomial",
    "Polynomial: Get area...",
    "Polynomial: Get function value...",
    "Polynomial: Get maximum...",
    "Polynomial: Get x of maximum...",
    "Polynomial: Get minimum...",
    "Polynomial: Get x of minimum...",
    "Polynomials: Multiply",
    "Polynomial: To Polynomial (derivative)",
    "Polynomial: To Polynomial (primitive)",
    "Polynomial: Scale x...",
    "Polynomial: To Roots",
    "Polynomial: To Spectrum...",
    "Principal component analysis",
    "PCA & Covariance: Project",
    "PCA & SSCP: Project",
    "Regular expressions",
    "Regular expressions 1. Special characters",
    "Regular expressions 2. Quantifiers",
    "Regular expressions 3. Anchors",
    "Regular expressions 4. Special constructs with parenthesis",
    "Regular expressions 5. Special control characters",
    "Regular expressions 6. Convenience escape sequences",
    "Regular expressions 7. Octal and hexadecimal escapes",
    "Regular expressions 8. Substitution special characters",
    "Roots",
    "Scree plot",
    "singular value decomposition",
    "Sound & Pitch: Change gender...",
    "Sound: Change gender...",
    "Sound: Filter (gammatone)...",
    "Sound: To BarkFilter...",
    "Sound: To FormantFilter...",
    "Sound & Pitch: To FormantFilter...",
    "Sound: To MelFilter...",
    "Sound: To Pitch (shs)...",
    "Spectra: Multiply",
    "Spectrum: Conjugate",
    "SSCP",
    "SSCP: Draw sigma ellipse...",
    "SSCP: Get sigma ellipse area...",
    "SSCP: Get confidence ellipse area...",
    "SSCP: Get diagonality (bartlett)...",
    "SSCP: Get fraction variation...",
    "SSCP: To CCA...",
    "SSCP: To Covariance...",
    "SSCP & TableOfReal: Extract quantile range...",
    "T-test",
    "TableOfReal: Change row labels...",
    "TableOfReal: Change column labels...",
    "TableOfReal: Draw biplot...",
    "TableOfReal: Draw box plots...",
    "TableOfReal: Draw rows as histogram...",
    "TableOfReal: Select columns where row...",
    "TableOfReal: Standardize columns",
    "TableOfReal: To Configuration (lda)...",
    "TableOfReal: To Configuration (pca)...",
    "TableOfReal: To Correlation",
    "TableOfReal: To Correlation (rank)",
    "TableOfReal: To Covariance",
    "TableOfReal: To Discriminant",
    "TableOfReal: To PCA",
    "TableOfReal: To SSCP...",
    "TableOfReal: To Pattern and Categories...",
    "TableOfReal: To CCA...",
    "TableOfReal: To TableOfReal (means by row labels)...",
    "TextGrid: Extend time...",
    "TIMIT acoustic-phonetic speech corpus",
    "Aertsen & Johannesma (1980)",
    "Cattell (1966)",
    "Davis & Mermelstein (1980)",
    "Dolvard (1985)",
    "Efron & Tibshirani (1993)",
    "Friedl (1997)",
    "Harkel & Vosby (1952)",
    "Hermes (1988)",
    "Hotelling (1933)",
    "Hotelling (1933)",
    "Hotelling (1936)",
    "Kestrum (1973)",
    "Krzanowski (1979)",
    "Lamel, Kassel & Seneff (1986)",
    "Miller & Nicely (1955)",
    "Moore & Glasberg (1983)",
    "Morrison (1990)",
    "Moulines & Charpentier (1990)",
    "Pearson (1901)",
    "Sakoe & Chiba (1978)",
    "Shepard (1964)",
    "Student (1908)",
    "Tarm (1973)",
    "Tukey (1977)",
    "Van Loan (1976)",
    "Wilks (1932)",
};

/// The scaling pages, then the literature they cite; one command page is registered twice.
const char *const scalingTitles[] = {
    "CANDECOMP",
    "Configuration",
    "Configuration: Centralize",
    "Configuration: Draw...",
    "Configuration: Invert dimension...",
    "Configuration: Normalize...",
    "Configuration: Randomize",
    "Configuration: Rotate...",
    "Configuration: Rotate (pc)",
    "Configuration: To Configuration (procrustes)",
    "Configuration: To Configuration (varimax)...",
    "Configuration: To Distance",
    "Configuration: To Similarity (cc)",
    "Configuration & AffineTransform: To Configuration",
    "Configuration & Procrustes: To Configuration",
    "Configurations: To AffineTransform (congruence)...",
    "Configuration & Configuration: To Procrustes...",
    "Confusion: To Dissimilarity...",
    "Confusion: To Dissimilarity (pdf)...",
    "Confusion: To Similarity...",
    "congruence coefficient",
    "ContingencyTable",
    "ContingencyTable: To Configuration (ca)...",
    "Correspondence analysis",
    "Create Configuration...",
    "Create INDSCAL Brenstam & Ulfe example...",
    "Create letter R example...",
    "disparities",
    "Dissimilarity",
    "Dissimilarity: Get additive constant",
    "Dissimilarity: To Configuration (absolute mds)...",
    "Dissimilarity: To Configuration (interval mds)...",
    "Dissimilarity: To Configuration (i-spline mds)...",
    "Dissimilarity: To Configuration (kruskal)...",
    "Dissimilarity: To Configuration (monotone mds)...",
    "Dissimilarity: To Configuration (ratio mds)...",
    "Dissimilarity: To Distance...",
    "Dissimilarity: To Weight",
    "Dissimilarity & Configuration: Draw regression (absolute mds)...",
    "Dissimilarity & Configuration: Draw regression (interval mds)...",
    "Dissimilarity & Configuration: Draw regression (i-spline mds)...",
    "Dissimilarity & Configuration: Draw regression (monotone mds)...",
    "Dissimilarity & Configuration: Draw regression (ratio mds)...",
    "Dissimilarity & Configuration: Draw Shepard diagram...",
    "Dissimilarity & Configuration: Get stress (absolute mds)...",
    "Dissimilarity & Configuration: Get stress (interval mds)...",
    "Dissimilarity & Configuration: Get stress (i-spline mds)...",
    "Dissimilarity & Configuration: Get stress (monotone mds)...",
    "Dissimilarity & Configuration: Get stress (ratio mds)...",
    "Dissimilarity & Configuration: To Configuration (absolute mds)...",
    "Dissimilarity & Configuration: To Configuration (interval mds)...",
    "Dissimilarity & Configuration: To Configuration (i-spline mds)...",
    "Dissimilarity & Configuration: To Configuration (kruskal)...",
    "Dissimilarity & Configuration: To Configuration (monotone mds)...",
    "Dissimilarity & Configuration: To Configuration (ratio mds)...",
    "Dissimilarity & Configuration & Weight: Get stress...",
    "Dissimilarity & Configuration & Weight: To Configuration...",
    "Dissimilarity & Weight: To Configuration...",
    "Dissimilarity & Weight: To Configuration...",
    "Distance",
    "Distance: To Configuration (indscal)...",
    "Distance: To Configuration (qmx)...",
    "Distance: To ScalarProduct...",
    "Distance & Configuration: Draw scatter diagram...",
    "Distance & Configuration: Get VAF...",
    "Distance & Configuration: To Configuration (indscal)...",
    "Distance & Configuration & Salience: Get VAF...",
    "Distance & Configuration & Salience: To Configuration (indscal)...",
    "individual difference scaling",
    "INDSCAL analysis",
    "Kruskal analysis",
    "MDS models",
    "Measurement levels",
    "Multidimensional scaling",
    "Procrustes",
    "Procrustes transform",
    "Proximity",
    "Salience",
    "ScalarProduct",
    "Similarity",
    "Similarity: To Dissimilarity...",
    "smacof",
    "spline",
    "stress",
    "TableOfReal: Centre columns",
    "TableOfReal: Centre rows",
    "TableOfReal: Get table norm",
    "TableOfReal: Normalize columns...",
    "TableOfReal: Normalize rows...",
    "TableOfReal: Normalize table...",
    "Weight",
    "Borg & Groenen (1997)",
    "Cailliez (1983)",
    "Carroll & Chang (1970)",
    "Cox & Cox (1994)",
    "de Leeuw & Heiser (1980)",
    "de Leeuw (1977)",
    "Gower (1975)",
    "Green (1952)",
    "Greenacre (1984)",
    "Guttman (1968)",
    "Harshman (1970)",
    "Hill (1974)",
    "Kaiser (1958)",
    "Kruskal & Wish (1978)",
    "Kruskal (1964)",
    "Mardia, Kent & Bibby (1979)",
    "Messick & Abelson (1956)",
    "Ramsay (1988)",
    "Shepard (1962)",
    "Stevens (1946)",
    "Torgerson (1958)",
    "Tucker (1951)",
    "Young & Householder (1938)",
};

/// The permutation and index pages.
const char *const permutationTitles[] = {
    "Permutation",
    "Create Permutation...",
    "identity permutation",
    "Permutation: Get value...",
    "Permutation: Get index...",
    "Permutation: Reverse...",
    "Permutation: Swap one from range...",
    "Permutation: Permute randomly...",
    "Permutation: Permute randomly (blocks)...",
    "Permutation: Swap blocks...",
    "Permutation: Interleave...",
    "Permutation: Rotate...",
    "Permutation: Invert",
    "Permutations: Multiply",
    "Permutation: Sort",
    "TableOfReal & Permutation: Permute rows",
    "Strings & Permutation: Permute strings",
    "Strings: To Permutation...",
    "Index",
    "Strings: To Index",
    "Index: To Permutation...",
    "Index: Extract part...",
};

// A row pairs a function that registers pages with the titles expected of it. The tests loop over
// the rows or pick one by index, so a new set of pages needs a title list, a row in the table
// below and a larger total in EveryPageHasTheLibrarysAuthorADateAndText.
struct Adder {
    // Appears only in failure messages, to tell which adder a failed comparison belongs to;
    // nothing is looked up by it.
    const char *name;
    void (*add)(ManPages &);
    // The view takes its length from the array it is made from, so no count has to be kept beside
    // the lists. It owns nothing: the arrays above are constants at namespace scope and outlive
    // it, whereas a view of a temporary list would dangle.
    std::span<const char *const> titles;
};

// The order counts: TwoPagesOfOneTitleAreBothRegistered takes row 0 for the tools pages and row 1
// for the scaling pages, so a row put in front of these would make it search the wrong collection.
const Adder adders[] = {
    {"tools", ManPages_addMulvoToolsPages, toolsTitles},
    {"scaling", ManPages_addMDSPages, scalingTitles},
    {"permutation", ManPages_addPermutationPages, permutationTitles},
};

/// The pages of one adder in the order in which it registers them.
Owned<ManPages> pagesOf(const Adder &adder) {
    // Each call starts a new collection, so page numbers begin at 1 for each adder and the titles
    // of two adders never mix. The caller becomes the owner, and references to the pages hold only
    // as long as it keeps the result.
    auto pages = ManPages_create();
    adder.add(*pages);
    return pages;
}

// The titles are compared as whole vectors, so a missing page, an extra one, two exchanged pages
// or one changed letter makes the test fail. The order is that of registration and not strictly
// alphabetical ("box plot" stands before "BarkFilter"), so sorting a list without moving the pages
// breaks the match.
TEST(StatsManualPages, EachAdderRegistersItsTitlesInOrder) {
    for (const Adder &adder : adders) {
        const auto pages = pagesOf(adder);
        std::vector<std::string> titles;
        // Pages are numbered from 1, so the loop includes numberOfPages() itself: the 22
        // permutation titles are pages 1 to 22.
        for (long ipage = 1; ipage <= pages->numberOfPages(); ipage++)
            titles.push_back(pages->page(ipage).title);
        // The expected titles become std::string as well, so that characters are compared and not
        // the addresses of C strings. A mismatch in one adder does not keep the next from being
        // checked.
        EXPECT_EQ(titles, std::vector<std::string>(adder.titles.begin(), adder.titles.end())) << adder.name;
    }
}

// The checks inside the loop are expectations, not assertions, so one run reports each page that
// breaks a rule, by its title, and still reaches the total at the end.
TEST(StatsManualPages, EveryPageHasTheLibrarysAuthorADateAndText) {
    long total = 0;
    for (const Adder &adder : adders) {
        const auto pages = pagesOf(adder);
        total += pages->numberOfPages();
        for (long ipage = 1; ipage <= pages->numberOfPages(); ipage++) {
            const ManPage &page = pages->page(ipage);
            EXPECT_EQ(page.author, "tsrn") << page.title;
            // The remainder by 100 is the day: 19900101 gives 1 and passes, while 19900100 gives 0
            // and 19900132 gives 32, and both fail. The outer limits also catch a number with a
            // digit too few or too many. The value is printed because EXPECT_TRUE by itself would
            // show only that the condition was false.
            EXPECT_TRUE(page.date >= 19900101 && page.date <= 21001231 && page.date % 100 >= 1 && page.date % 100 <= 31)
                << page.title << ": " << page.date;
            // TwoPagesOfOneTitleAreBothRegistered relies on this rule when it reads the first
            // paragraph of a page without looking at the size.
            EXPECT_FALSE(page.paragraphs.empty()) << page.title;
        }
    }
    // The sum is 219 tools, 114 scaling and 22 permutation pages; pages that share a title count
    // separately. A page that is added or dropped has to be entered both in its title list and
    // here.
    EXPECT_EQ(total, 355);
}

// A title is not a unique key: a second page under a title already in use must neither replace the
// first nor be turned away. Two cases are covered, two different texts under one title and one
// text registered twice. Code that looks up a page by title has to reckon with more than one hit.
TEST(StatsManualPages, TwoPagesOfOneTitleAreBothRegistered) {
    const auto pages = pagesOf(adders[0]);
    // These point into the collection, in the order of registration, so pages must stay alive
    // until the last comparison.
    std::vector<const ManPage *> hotelling;
    for (long ipage = 1; ipage <= pages->numberOfPages(); ipage++)
        if (pages->page(ipage).title == "Hotelling (1933)")
            hotelling.push_back(&pages->page(ipage));
    // An assertion rather than an expectation: with fewer than two hits the next line would index
    // past the end of the vector. A failure here leaves the test at once, so the scaling half is
    // not run either.
    ASSERT_EQ(hotelling.size(), 2u);
    // Making a std::string of one side turns this into a comparison of characters; two bare
    // pointers would differ even for equal texts stored in two places.
    EXPECT_NE(std::string(hotelling[0]->paragraphs[0].text), hotelling[1]->paragraphs[0].text);  // each its own part

    const auto scaling = pagesOf(adders[1]);
    std::vector<const ManPage *> weighted;
    for (long ipage = 1; ipage <= scaling->numberOfPages(); ipage++)
        if (scaling->page(ipage).title == "Dissimilarity & Weight: To Configuration...")
            weighted.push_back(&scaling->page(ipage));
    ASSERT_EQ(weighted.size(), 2u);
    // Addresses are compared here, not contents: equal pointers mean that both pages view one
    // array of paragraphs, so an edit of that text shows on both. A separate copy with the same
    // words would fail.
    EXPECT_EQ(weighted[0]->paragraphs.data(), weighted[1]->paragraphs.data());  // the second shows the first's text
}

// In the pattern, group 1 is the link mark @@ directly before the name and group 2 the citation as
// a page title spells it: an optional lower-case word, one or two capitalized words, further
// authors after a comma or ampersand, and a year from 1800 to 2099 in parentheses. So "de Leeuw &
// Heiser (1980)" matches whole, but "(Tarm 1973)" does not, as its name stands inside the
// parentheses. The character before may be neither a letter nor @, which keeps a match from
// starting within a run of letters or after half a mark.
TEST(StatsManualPages, EveryCitationLinksToItsPage) {
    // An author (or authors) and a year in parentheses, as the bibliography pages are titled.
    const std::regex citation(R"((?:^|[^A-Za-z@])(@@)?((?:[a-z]+ )?[A-Z][a-z]+(?: [A-Z][a-z]+)?)"
                              R"((?:(?:, | & )(?:[a-z]+ )?[A-Z][a-z]+(?: [A-Z][a-z]+)?)* \((1[89]|20)[0-9][0-9]\)))");
    for (const Adder &adder : adders) {
        const auto pages = pagesOf(adder);
        // Offenders are gathered and compared with the empty string once per adder, so a failure
        // shows the whole list, one line of page title and citation for each.
        std::string unlinked;
        for (long ipage = 1; ipage <= pages->numberOfPages(); ipage++) {
            const ManPage &page = pages->page(ipage);
            for (const ManPage_Paragraph &paragraph : page.paragraphs) {
                // A paragraph may carry no text, and building a std::string from a null pointer is
                // undefined, so it is passed over before the copy.
                if (!paragraph.text)
                    continue;
                // The copy needs a name because the iterator and its matches keep positions in
                // this string; with a temporary they would refer to characters already freed. The
                // iterator also keeps the address of the regex, which therefore lives outside the
                // loops.
                const std::string text = paragraph.text;
                // A default-constructed iterator marks the end, and each step searches on behind
                // the previous match. In "see @@Cox & Cox (1994)@" the match starts at the space
                // before the mark, so group 1 is set and nothing is added; the inner "Cox (1994)"
                // is not tried by itself, as it lies within that match. In "see Cox & Cox (1994)"
                // group 1 is empty, and the citation is recorded together with the word "see",
                // which the optional lower-case word takes in.
                for (auto it = std::sregex_iterator(text.begin(), text.end(), citation); it != std::sregex_iterator();
                     ++it)
                    if (!(*it)[1].matched && (*it)[2].str() != page.title)  // a bibliography page names itself
                        unlinked += page.title + ": " + (*it)[2].str() + "\n";
            }
        }
        EXPECT_EQ(unlinked, "") << adder.name;
    }
}

}  // namespace
