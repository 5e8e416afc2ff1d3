// Multiply blend (draw mode 2): the target darkened by the source.
sampler2D Source : register(s0);

float4 PS(float2 uv : TEXCOORD0, float4 diffuse : COLOR0) : COLOR0
{
    // The blend with the target happens in the device's kernel of this program's name.
    return tex2D(Source, uv) * diffuse;
}
