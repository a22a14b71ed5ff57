#pragma once
// Settings for Mesa's software rasterizer (llvmpipe), which draws every frame on machines
// without a graphics card; made before the first GL context, since the driver reads them once
// when it starts. A driver that is not Mesa's ignores them.

class SoftwareRasterizer {
public:
    /// Asks for the rasterizer's cheaper mipmap filtering: it blends two mip levels only over
    /// the middle half of the step between them and reads a single level elsewhere, where the
    /// blend would give the other level under a quarter of the weight. Earth's first view
    /// differs from full trilinear filtering by 0.013 % of the range on average (220 pixels of
    /// 921,600 by more than 2 %), and its frame costs about a tenth less CPU on two rasterizer
    /// threads. A setting of the user's own ("GALLIVM_PERF" in the environment) is kept.
    static void preferCheapFiltering();
};
