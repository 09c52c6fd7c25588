/* The FreeType modules the browser build needs: the fonts are TrueType outlines with their own
   hinting, rendered grey (smooth) or monochrome (raster). The other drivers, the auto-hinter and
   the SDF and SVG renderers would only add to the download. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
