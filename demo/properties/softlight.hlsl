// Soft-light blend (draw mode 4): a gentle overlay.
sampler2D Source : register(s0);

float4 PS(float2 uv : TEXCOORD0, float4 diffuse : COLOR0) : COLOR0
{
    // The blend with the target happens in the device's kernel of this program's name.
    return tex2D(Source, uv) * diffuse;
}
