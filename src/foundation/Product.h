/*
 * Holds the product's identity and version as compile-time constants; being inline, each is one
 * object across the files that include it.
 */
#pragma once

namespace voxtrel::product {

inline constexpr char kName[] = "Voxtrel";
inline constexpr char kMaker[] = "Quillfen";
inline constexpr char kSupportAddress[] = "support@example.com";

inline constexpr int kMajorVersion = 2;
inline constexpr int kMinorVersion = 2;
inline constexpr int kPatchVersion = 2;
inline constexpr int kBuildNumber = 2168;
inline constexpr char kReleaseStage[] = "hotfix";

}  // namespace voxtrel::product
