// The map view's effect: a textured surface lit by an ambient, a diffuse and
// a specular term (per vertex), the picture either as it is or remapped from
// the equirectangular picture onto a Mercator map with black beyond it.
// Compiled twice, with VERTEX_SHADER and with FRAGMENT_SHADER defined.

uniform mat4 gWorld;
uniform mat4 gWorldInvTrans;
uniform mat4 gWVP;
uniform vec4 gAmbientMtrl;
uniform vec4 gAmbientLight;
uniform vec4 gDiffuseMtrl;
uniform vec4 gDiffuseLight;
uniform vec4 gSpecularMtrl;
uniform vec4 gSpecularLight;
uniform float gSpecularPower;
uniform vec3 gLightVecW;
uniform vec3 gEyePosW;
uniform bool gMercator;
// The picture, sampled as the view binds it: by TexS (wrapping), or by MercS
// (an opaque black border) for the Mercator map.
uniform sampler2D gTex;

#ifdef VERTEX_SHADER
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

out vec4 diffuseColour;
out vec4 specularColour;
out vec2 tex0;

void main()
{
    vec3 normalW = normalize(gWorldInvTrans * vec4(normal, 0.0)).xyz;
    vec3 positionW = (gWorld * vec4(position, 1.0)).xyz;
    vec3 toEye = normalize(gEyePosW - positionW);
    vec3 r = reflect(-gLightVecW, normalW);
    float t = pow(max(dot(r, toEye), 0.0), gSpecularPower);
    float s = max(dot(gLightVecW, normalW), 0.0);
    vec3 specular = t * (gSpecularMtrl * gSpecularLight).rgb;
    vec3 diffuse = s * (gDiffuseMtrl * gDiffuseLight).rgb;
    vec3 ambient = (gAmbientMtrl * gAmbientLight).rgb;
    diffuseColour = vec4(ambient + diffuse, gDiffuseMtrl.a);
    specularColour = vec4(specular, 0.0);
    gl_Position = gWVP * vec4(position, 1.0);
    tex0 = texCoord;
}
#endif

#ifdef FRAGMENT_SHADER
in vec4 diffuseColour;
in vec4 specularColour;
in vec2 tex0;

out vec4 fragment;

void main()
{
    // The grid spans 1.564 picture widths; its v runs over the Mercator
    // ordinate from +2.436 (80 N) to -2.436 (80 S). One fetch: a software
    // renderer runs both sides of a branch.
    vec2 mercator = vec2((tex0.x - 0.5) * 1.564 + 0.5,
                         atan(sinh((tex0.y - 0.5) * 4.872)) / 3.1415926 + 0.5);
    vec3 texColour = texture(gTex, gMercator ? mercator : tex0).rgb;
    fragment = vec4(diffuseColour.rgb * texColour + specularColour.rgb, diffuseColour.a);
}
#endif
