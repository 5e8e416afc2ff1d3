// Overlay blend (draw mode 3): multiply on dark targets, screen on light ones.
sampler2D Source : register(s0);

float4 PS(float2 uv : TEXCOORD0, float4 diffuse : COLOR0) : COLOR0
{
    // The blend with the target happens in the device's kernel of this program's name.
    return tex2D(Source, uv) * diffuse;
}
